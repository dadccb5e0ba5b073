/*
 * Applies the quality preset to terrains, sky, camera, car glass and traffic, and runs the clock
 * of the culling refreshes. SetQuality first loads the fields from the preset rows, and the Apply
 * steps then hand them on; ObjectDistance goes to Config, where the culling components read it.
 * Update raises Config::refreshObjectQuality from one of its runs to the next, so those components
 * get one frame to switch their objects. The counts they leave in CullingRefresh are traced when
 * the flag falls, and a refresh also checks whether the car has entered or left the city.
 */
#include "quality/ManageQuality.h"

#include <array>
#include <cmath>
#include <string>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Shader.h"
#include "engine/render/Terrain.h"
#include "quality/CullingRefresh.h"
#include "trafficsim/TrafficSpawner.h"

namespace {

constexpr int smallLayer = 13, mediumLayer = 14, largeLayer = 15;

// Searches depth first: the whole subtree of one child comes before the next child. The root's own
// name is not tested, and null means no match.
engine::GameObject* FindBelow(engine::Transform* root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child->gameObject();
        if (engine::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

// Rounds to the nearest whole number with halves away from zero, so 2.5 gives 3 where a cast would
// give 2.
int Rounded(float count) {
    return static_cast<int>(std::lround(count));
}

}  // namespace

void ManageQuality::Awake() {
    Config::refreshObjectQualityTime = refreshObjectQualityHZ;  // the first frame refreshes
    for (engine::Terrain* terrain : engine::GameObject::FindObjectsOfType<engine::Terrain>(true))
        allTerrain.emplace_back(terrain);
    mainCamera = engine::Camera::main();
    if (engine::GameObject* center = engine::GameObject::Find("CityCenter")) {
        cityCenter = center->transform()->position();
        hasCityCenter = true;
    }
}

void ManageQuality::Start() {
    SetQuality(LevelOf(Config::Quality));
}

// As QualityToV3 reads the preset: a stored value out of range counts as high.
float ManageQuality::LevelOf(int quality) {
    if (quality == -1) return 0.0f;
    return quality == 0 ? 0.5f : 1.0f;
}

void ManageQuality::SetQuality(float i) {
    if (Config::DEBUG) Utils::Log("QUALITY : " + std::to_string(i));
    // Looked up only while unset, so a later call can find what the scene did not hold yet.
    if (!SkyboxCube) SkyboxCube = engine::GameObject::Find("SkyboxCube");
    if (!trafficSpawner)
        trafficSpawner = engine::GameObject::FindObjectOfType<trafficsim::TrafficSpawner>(true);
    if (!mainCamera) mainCamera = engine::Camera::main();
    TakeRows(i);
    const std::optional<bool> interior = ApplyGlassAndInterior(i);
    ApplyTerrains();
    // Nothing is shown or hidden here; the new distance takes effect at the next refresh.
    Config::ObjectDistance = ObjectDistance;
    ApplySky();
    ApplyCamera(i);
    ApplyTraffic();
    Trace(i, interior);
}

// The culling rows are taken by the preset too: without them layers 13 to 15 would be drawn to
// no limit at all.
void ManageQuality::TakeRows(float i) {
    PixelError = Utils::QualityToV3(PixelError_C);
    BaseMapDistance = Utils::QualityToV3(BaseMapDistance_C);
    GrassDistance = Utils::QualityToV3(GrassDistance_C);
    CameraDistance = Utils::QualityToV3(CameraDistance_C);
    ObjectDistance = Utils::QualityToV3(ObjectDistance_C);
    CameraCullingSmall = Utils::QualityToV3(CameraCullingSmall_C);
    CameraCullingMedium = Utils::QualityToV3(CameraCullingMedium_C);
    CameraCullingLarge = Utils::QualityToV3(CameraCullingLarge_C);
    // The tree rows are read as a low and a high value that the level mixes: 100 and 300 at level
    // 0.5 give 200.
    TreeDistance = engine::Mathf::Lerp(TreeDistance_C.x, TreeDistance_C.y, i);
    TreeBillboard = engine::Mathf::Lerp(TreeBillboard_C.x, TreeBillboard_C.y, i);
    TreeFadeBillboard = engine::Mathf::Lerp(TreeFadeBillboard_C.x, TreeFadeBillboard_C.y, i);
}

std::optional<bool> ManageQuality::ApplyGlassAndInterior(float i) {
    // Put back first, since an earlier, lower preset may have left the plain shader on the
    // material.
    if (GlassCar) GlassCar->SetShader(engine::Shader::Find(glassShader));
    engine::GameObject* car = engine::GameObject::Find("Player");
    engine::GameObject* interior = car ? FindBelow(car->transform(), "Interior") : nullptr;
    // Empty means there was nothing to switch, which Trace writes as null rather than false.
    if (!interior) return std::nullopt;
    // Level 0.5 does not pass, so of the levels LevelOf gives only 1 shows the interior.
    const bool shown = i > 0.5f;
    interior->SetActive(shown);
    if (!shown && GlassCar) GlassCar->SetShader(engine::Shader::Find(plainGlassShader));
    return shown;
}

void ManageQuality::ApplyTerrains() {
    for (const engine::Ref<engine::Terrain>& terrain : allTerrain) {
        if (!terrain) continue;
        terrain->SetHeightmapPixelError(PixelError);
        terrain->SetBasemapDistance(BaseMapDistance);
        terrain->SetTreeDistance(TreeDistance);
        terrain->SetTreeBillboardDistance(TreeBillboard);
        terrain->SetTreeCrossFadeLength(TreeFadeBillboard);
        terrain->SetDetailObjectDensity(GrassDistance > 0.0f ? 1.0f : 0.0f);
        terrain->SetDetailObjectDistance(GrassDistance);
    }
}

// The sky's cube stays inside the far plane: its far corners are 0.92 of the way out.
void ManageQuality::ApplySky() {
    if (!SkyboxCube) return;
    // The root is CameraDistance times 0.707, so 1000 gives a scale of about 651 in y and z and
    // 520 in x.
    const float g = 0.92f * std::sqrt(2.0f * CameraDistance * CameraDistance / 4.0f);
    SkyboxCube->transform()->SetLocalScale({0.8f * g, g, g});
}

void ManageQuality::ApplyCamera(float i) {
    engine::RenderQuality::SetAnisotropicFiltering(engine::AnisotropicFiltering::Disable);
    engine::RenderQuality::SetAntiAliasing(Rounded(Utils::QualityToV3(AntiAliasing_C)));
    if (!mainCamera) return;
    mainCamera->SetFarClipPlane(CameraDistance);
    // The exact comparison holds because LevelOf returns a literal 0 for the low preset.
    mainCamera->SetRenderingPath(i == 0.0f ? engine::RenderingPath::VertexLit
                                           : engine::RenderingPath::Forward);
    // Starts at 0 throughout, so the layers not named below get no distance of their own.
    std::array<float, engine::Camera::kLayers> distances{};
    distances[smallLayer] = CameraCullingSmall;
    distances[mediumLayer] = CameraCullingMedium;
    distances[largeLayer] = CameraCullingLarge;
    mainCamera->SetLayerCullDistances(distances);
    mainCamera->SetLayerCullSpherical(true);
}

void ManageQuality::ApplyTraffic() {
    if (!trafficSpawner) return;
    trafficSpawner->SetCarCount(Rounded(Utils::QualityToV3(TrafficCarsCity_C)));
    trafficSpawner->nearRange = Utils::QualityToV3(TrafficNearRange_C);
}

void ManageQuality::Update() {
    Config::refreshObjectQualityTime += engine::Time::deltaTime();
    if (Config::refreshObjectQualityTime > refreshObjectQualityHZ) {
        Refresh();
    } else if (Config::refreshObjectQuality) {
        // The flag has stood since the last Update, so components that run before this one and
        // those that run after it have both had their turn.
        Config::refreshObjectQuality = false;
        EndRefresh();
    }
}

// Other parts force one at once by putting the clock to 999 (the car placed or moved).
void ManageQuality::Refresh() {
    // The clock ran out again while the flag was still up: the finished refresh is traced before
    // its counts are cleared.
    if (Config::refreshObjectQuality) EndRefresh();
    // Has to be read before the clock is reset.
    forced_ = Config::refreshObjectQualityTime >= 999.0f;
    Config::refreshObjectQuality = true;
    Config::refreshObjectQualityTime = 0.0f;
    CullingRefresh::Clear();
    SwitchTrafficArea();
}

// Every culling component has had its one frame with the flag by now.
void ManageQuality::EndRefresh() const {
    engine::Trace::Emit("refresh")
        .Bool("forced", forced_)
        .Int("shown", CullingRefresh::shown())
        .Int("hidden", CullingRefresh::hidden());
}

// The car is looked for once, and again only when it is gone.
void ManageQuality::SwitchTrafficArea() {
    if (!playerCar) playerCar = engine::GameObject::Find("Player");
    // Without a city center the area is not tracked and the count from ApplyTraffic stands.
    if (!playerCar || !hasCityCenter) return;
    const float d = Utils::DistanceFast(playerCar->transform()->position(), cityCenter);
    // Acts only on a crossing, and a car exactly citySize away counts as inside. The count is thus
    // set once per crossing, not at each refresh.
    if (d > citySize && isInCity) {
        isInCity = false;
    } else if (d <= citySize && !isInCity) {
        isInCity = true;
    } else {
        return;
    }
    const int cars = Rounded(Utils::QualityToV3(isInCity ? TrafficCarsCity_C : TrafficCarsOffroad_C));
    if (trafficSpawner) trafficSpawner->SetCarCount(cars);
    engine::Trace::Emit("traffic").Int("cars", cars).Bool("inCity", isInCity);
}

void ManageQuality::Trace(float i, std::optional<bool> interior) const {
    engine::Trace::Event line = engine::Trace::Emit("quality");
    line.Int("quality", Config::Quality)
        .Float("level", i)
        .Float("farClip", CameraDistance)
        .Float("objectDistance", ObjectDistance)
        .Float("treeDistance", TreeDistance)
        .Float("grass", GrassDistance)
        .FloatList("cull", {CameraCullingSmall, CameraCullingMedium, CameraCullingLarge});
    // A missing cube is written as null, so the line keeps the same fields either way.
    if (SkyboxCube) {
        const engine::Vector3 sky = SkyboxCube->transform()->localScale();
        line.FloatList("sky", {sky.x, sky.y, sky.z});
    } else {
        line.Null("sky");
    }
    line.Bool("vertexLit", i == 0.0f);
    if (interior) {
        line.Bool("interior", *interior);
    } else {
        line.Null("interior");
    }
    // What the preset asks, not what the renderer grants: a trace never depends on the machine's
    // GL, so a headless run and a windowed one of the same game match.
    line.Int("msaa", engine::RenderQuality::antiAliasing())
        .Int("trafficCars", Rounded(Utils::QualityToV3(TrafficCarsCity_C)))
        .Float("nearRange", Utils::QualityToV3(TrafficNearRange_C));
}
