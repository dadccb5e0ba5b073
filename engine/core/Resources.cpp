/*
 * Keeps two process-wide tables by path, one of prefabs and one of shared assets made on first
 * load. Assets are stored as void pointers with their type, which LoadErased checks before Load
 * casts back.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// The loaded pointer stays null until the first successful load and then keeps the asset alive.
struct Asset {
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>()> make;
    std::shared_ptr<void> loaded;
};

std::map<std::string, Prefab, std::less<>>& Prefabs() {
    static std::map<std::string, Prefab, std::less<>> prefabs;
    return prefabs;
}

std::map<std::string, Asset, std::less<>>& Assets() {
    static std::map<std::string, Asset, std::less<>> assets;
    return assets;
}

}  // namespace

void Resources::RegisterPrefab(std::string path, Prefab::Build build) {
    Prefabs()[std::move(path)] = Prefab(std::move(build));
}

bool Resources::HasPrefab(std::string_view path) { return Prefabs().contains(path); }

std::vector<std::string> Resources::PrefabPaths() {
    std::vector<std::string> paths;
    for (const auto& [path, prefab] : Prefabs()) paths.push_back(path);
    return paths;
}

Prefab Resources::LoadPrefab(std::string_view path) {
    const auto it = Prefabs().find(path);
    if (it == Prefabs().end()) {
        Debug::LogError("Resource not found: " + std::string(path));
        return {};
    }
    return it->second;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    // For an unknown path, LoadPrefab logs the error and the call goes to a default-constructed
    // Prefab.
    return LoadPrefab(path).Instantiate(parent);
}

GameObject* Resources::Instantiate(std::string_view path, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent) {
    return LoadPrefab(path).Instantiate(position, rotation, parent);
}

void Resources::RegisterAssetErased(std::string path, std::type_index type,
                                    std::function<std::shared_ptr<void>()> make) {
    // Registering a path again also drops the cached asset, so the next load runs the new maker,
    // while earlier holders keep the old asset.
    Assets()[std::move(path)] = Asset{type, std::move(make), nullptr};
}

bool Resources::HasAsset(std::string_view path) { return Assets().contains(path); }

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index type) {
    const auto it = Assets().find(path);
    if (it == Assets().end()) {
        Debug::LogError("Resource not found: " + std::string(path));
        return nullptr;
    }
    // The match is exact: asking for a base class of the registered type fails too.
    if (it->second.type != type) {
        Debug::LogError("Resource " + std::string(path) + " is not of the requested type");
        return nullptr;
    }
    // A null result is not remembered, so the maker runs again on the next load.
    if (!it->second.loaded) it->second.loaded = it->second.make();
    return it->second.loaded;
}

}  // namespace engine
