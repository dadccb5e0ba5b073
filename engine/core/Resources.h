#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {

// Resources by path ("car/Car3", "MainGui", ...): prefabs that are instanced, and shared assets
// (textures, skins, clips) made once on first load. Registered once per process by the game's
// content code. A missing path logs one line and yields null; callers cope.
class Resources {
public:
    static void RegisterPrefab(std::string path, Prefab::Build build);
    static bool HasPrefab(std::string_view path);
    // Every registered prefab's path, in sorted order.
    static std::vector<std::string> PrefabPaths();
    static Prefab LoadPrefab(std::string_view path);
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view path, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    template <class T>
    static void RegisterAsset(std::string path, std::function<std::shared_ptr<T>()> make) {
        RegisterAssetErased(std::move(path), typeid(T), [make = std::move(make)]() -> std::shared_ptr<void> {
            return make();
        });
    }
    // Null, with one log line, when the path is unknown or holds another type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(path, typeid(T)));
    }
    static bool HasAsset(std::string_view path);

private:
    static void RegisterAssetErased(std::string path, std::type_index type,
                                    std::function<std::shared_ptr<void>()> make);
    static std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type);
};

}  // namespace engine
