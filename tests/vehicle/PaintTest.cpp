/*
 * Checks which texture a car body wears after its first frame, depending on what lies in the
 * persistent data folder, and which cube map its material gets for the chosen renderer. The
 * fixture points the data path at a private folder; a test puts bytes there, builds a car with a
 * known texture on its second material, runs a frame and looks at that material again. Comparing
 * texture pointers tells a repainted body from one that kept its own. The file is written before
 * the car is built, so it is there whenever loading happens.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VehicleFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/render/Cubemap.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "vehicle/CarInfoInGame.h"

namespace {

namespace fs = std::filesystem;

class PaintTest : public VehicleTest {
protected:
    // CTest runs each test in a process of its own, side by side: the folder names the process.
    PaintTest()
        : folder(fs::path(::testing::TempDir()) /
                 ("paint-" + std::to_string(::getpid()) + "-" + std::to_string(++serial))) {
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        authored = std::make_shared<engine::Texture2D>(4, 4);
    }
    ~PaintTest() override {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void Write(const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / "car3.jpg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<std::uint8_t> Jpeg(int size) {
        // The cast comes first so that the product is computed as size_t. The red of 200 leaves
        // room for JPEG loss above the 150 the test asks for.
        std::vector<engine::Color32> pixels(static_cast<size_t>(size) * size,
                                            engine::Color32{200, 30, 30, 255});
        return engine::ImageCodec::EncodeJpeg(pixels, size, size, 90);
    }

    // A car whose body has two materials; the second one is painted.
    engine::Material* PaintedMaterial() {
        engine::GameObject* car = PlayerCar({0, 5, 0});
        auto* body = car->AddComponent<engine::MeshRenderer>();
        auto paint = std::make_shared<engine::Material>();
        paint->SetMainTexture(authored);
        body->SetSharedMaterials({std::make_shared<engine::Material>(), paint});
        auto* info = car->AddComponent<CarInfoInGame>();
        // The fields are filled after AddComponent, so the frame below has to come after them.
        info->ID = "car3";
        info->BodyRenderer = body;
        info->matIndex = 1;
        runtime.Frame();
        // Asks the renderer again rather than returning `paint`, so the test sees the material it
        // holds after the frame. The raw pointer must not be used once the car is destroyed.
        return body->materials()[1].get();
    }

    // Counts the fixtures built in this process, so that tests sharing one process still get
    // separate folders.
    static inline int serial = 0;
    fs::path folder;
    std::shared_ptr<engine::Texture2D> authored;
};

TEST_F(PaintTest, BodyWearsThePaintFileOrKeepsItsOwnWithOneLogLine) {
    const std::vector<std::uint8_t> good = Jpeg(64);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool write;
        bool painted;
    };
    // Only the painted body is a whole JPEG within the limit. The PNG is a valid 8 × 8 image in
    // the wrong format, and the oversized JPEG is too wide by 8 pixels but only 2 high.
    const std::vector<Case> cases = {
        {"a painted body", good, true, true},
        {"no file", {}, false, false},
        {"a truncated file",
         std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2), true, false},
        {"garbage", std::vector<std::uint8_t>(500, 0x5a), true, false},
        {"an empty file", {}, true, false},
        {"a PNG", engine::ImageCodec::EncodePng(std::vector<engine::Color32>(64, {1, 2, 3, 255}), 8, 8),
         true, false},
        {"over the size limit",
         engine::ImageCodec::EncodeJpeg(
             std::vector<engine::Color32>((engine::ImageCodec::kMaxDimension + 8) * 2, {9, 9, 9, 255}),
             engine::ImageCodec::kMaxDimension + 8, 2, 80),
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's file, which the "no file" case would otherwise find. Removing
        // a file that isn't there is no error.
        fs::remove(folder / "car3.jpg");
        if (c.write) Write(c.bytes);
        // The log runs on through all the cases, so only lines added after this count belong to
        // the current one.
        const size_t before = log.lines.size();
        engine::Material* material = PaintedMaterial();
        const auto* texture = dynamic_cast<const engine::Texture2D*>(material->mainTexture().get());
        ASSERT_NE(texture, nullptr);
        if (c.painted) {
            EXPECT_NE(texture, authored.get());
            EXPECT_EQ(texture->width(), 64);
            EXPECT_EQ(texture->GetPixel32(10, 10).r > 150, true);
        } else {
            EXPECT_EQ(texture, authored.get());
            int paintLines = 0;
            for (size_t i = before; i < log.lines.size(); ++i) {
                paintLines += log.lines[i].find("car3.jpg") != std::string::npos ? 1 : 0;
            }
            EXPECT_EQ(paintLines, 1);
        }
        if (c.write) {
            std::ifstream in(folder / "car3.jpg", std::ios::binary);
            // Reads the whole file back as bytes: a failed load must neither delete nor rewrite
            // it.
            EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                                std::istreambuf_iterator<char>()),
                      c.bytes)
                << "the file is left alone";
        }
        // The next pass builds another car with the same name at the same spot, so this one has to
        // be gone at once.
        engine::Object::DestroyImmediate(engine::GameObject::Find("Player"));
    }
}

TEST_F(PaintTest, ReflectionFollowsTheChosenRenderer) {
    auto cube = std::make_shared<engine::Cubemap>(4);
    // The key ends in the 2 given to Config::RENDERER below. The loader hands out the captured
    // cube itself, so the test can compare pointers.
    engine::Resources::RegisterAsset<engine::Cubemap>("renderer/cuberenderer2",
                                                      [cube] { return cube; });
    Config::RENDERER = 2;
    EXPECT_EQ(PaintedMaterial()->GetTexture("_Cube"), cube);
}

}  // namespace
