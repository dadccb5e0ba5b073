/*
 * Exercises textures from encoding and decoding to sampling, versions, deferred painting and
 * dropping their pixels. Row 0 is the bottom row, while image files store the top row first, so
 * the codec tests check orientation with independent decoders before trusting a round trip. Pixel
 * edits stay local until Apply raises the version, and a loaded image or placeholder changes the
 * version too. Refused input is expected to leave a log entry, which the tests count.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/render/RenderTexture.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Red in the lower-left quarter, blue in the upper-left, green on the right, half-transparent
// white in the upper-right corner texel.
std::unique_ptr<Texture2D> MakeQuarters(int w, int h) {
    auto made = std::make_unique<Texture2D>(w, h);
    Texture2D& tex = *made;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color c =
                x >= w / 2 ? Color::green() : (y < h / 2 ? Color::red() : Color::blue());
            tex.SetPixel(x, y, c);
        }
    }
    // Replaces one green texel, the only one that is not opaque, so alpha and the corner's
    // position can both be checked.
    tex.SetPixel(w - 1, h - 1, Color(1, 1, 1, 0.5f));
    return made;
}

TEST(Texture2DCodec, PngRoundTripIsExactAndKeepsTheLowerLeftOrigin) {
    const auto made = MakeQuarters(16, 8);
    Texture2D& tex = *made;
    const std::vector<std::uint8_t> png = tex.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    // An independent decoder stores the picture's top row first: that must be texture row 7.
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, so a sample sits at (row * 16 + column) *
    // 4 + channel.
    stbi_uc* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(raw[0], 0);  // top-left: blue
    EXPECT_EQ(raw[2], 255);
    EXPECT_EQ(raw[(7 * 16) * 4 + 0], 255);  // bottom-left: red
    EXPECT_EQ(raw[15 * 4 + 3], 128);        // top-right alpha
    // The decoder allocated this buffer, and it has to be released through the same library.
    stbi_image_free(raw);

    // Starts at 1 x 1 to show that loading takes its size from the file.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    ASSERT_EQ(back.width(), 16);
    ASSERT_EQ(back.height(), 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) EXPECT_EQ(back.GetPixel32(x, y), tex.GetPixel32(x, y));
    }
}

TEST(Texture2DCodec, JpegRoundTripIsCloseAndKeepsTheLowerLeftOrigin) {
    const auto made = MakeQuarters(64, 32);
    Texture2D& tex = *made;
    const std::vector<std::uint8_t> jpg = tex.EncodeToJPG(90);
    ASSERT_FALSE(jpg.empty());

    tjhandle handle = tjInitDecompress();
    std::vector<unsigned char> topDown(64 * 32 * 3);
    // A pitch of 0 means tightly packed rows of 64 * 3 bytes, and with no flags the top row comes
    // first.
    ASSERT_EQ(tjDecompress2(handle, jpg.data(), jpg.size(), topDown.data(), 64, 0, 32, TJPF_RGB, 0),
              0);
    tjDestroy(handle);
    EXPECT_GT(topDown[(2 * 64 + 2) * 3 + 2], 200);   // near the top left: blue
    EXPECT_GT(topDown[(29 * 64 + 2) * 3 + 0], 200);  // near the bottom left: red

    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(jpg));
    const struct {
        int x, y;
        Color expected;
    } probes[] = {{8, 8, Color::red()}, {8, 24, Color::blue()}, {48, 16, Color::green()}};
    // JPEG is lossy and smears colour across edges, so the probes stay well inside each area. It
    // stores no alpha, which is why even this check wants exactly 1.
    for (const auto& p : probes) {
        const Color c = back.GetPixel(p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, 0.08f) << p.x << "," << p.y;
        EXPECT_NEAR(c.g, p.expected.g, 0.08f) << p.x << "," << p.y;
        EXPECT_NEAR(c.b, p.expected.b, 0.08f) << p.x << "," << p.y;
        EXPECT_EQ(c.a, 1.0f);
    }
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes) {
    // Half the bytes keep a valid start, so decoding begins and then runs out of data.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A PNG header that claims 100000 x 100000 pixels.
std::vector<std::uint8_t> HugePngHeader() {
    std::vector<std::uint8_t> bytes = MakeQuarters(4, 4)->EncodeToPNG();
    const std::uint8_t huge[] = {0x00, 0x01, 0x86, 0xa0};
    // PNG numbers are big-endian: 0x000186a0 is 100000. Width is at byte 16, after the 8-byte
    // signature and the header chunk's 4-byte length and 4-byte type; height follows at 20.
    std::memcpy(&bytes[16], huge, 4);
    std::memcpy(&bytes[20], huge, 4);
    return bytes;
}

// Where a PNG's image data chunk starts (its length field), found by its type.
std::size_t DataChunk(const std::vector<std::uint8_t>& png) {
    const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
    const auto type = std::search(png.begin(), png.end(), idat, idat + 4);
    // The type follows a 4-byte length, so stepping back 4 gives the chunk's start. The input must
    // contain an IDAT chunk.
    return static_cast<std::size_t>(type - png.begin()) - 4;
}

// Found by fuzzing: a data chunk that claims 1.7 GB made the decoder allocate it before finding
// the file cut short.
std::vector<std::uint8_t> PngClaimingAHugeChunk() {
    std::vector<std::uint8_t> bytes = MakeQuarters(4, 4)->EncodeToPNG();
    const std::uint8_t length[] = {0x66, 0x00, 0x00, 0x24};
    std::memcpy(&bytes[DataChunk(bytes)], length, 4);
    return bytes;
}

TEST(Texture2DCodec, BrokenImagesGiveThePlaceholderAndOneLogLine) {
    const auto source = MakeQuarters(64, 64);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"jpeg magic only", {0xff, 0xd8, 0xff}},
        {"truncated jpeg", Truncated(source->EncodeToJPG(80))},
        {"truncated png", Truncated(source->EncodeToPNG())},
        {"huge png", HugePngHeader()},
        {"png chunk longer than the file", PngClaimingAHugeChunk()},
    };
    for (const auto& c : cases) {
        // A new texture and log capture for each case keep one failure's size, version and
        // messages out of the next.
        Texture2D tex(32, 32);
        tex.SetName("body");
        const auto before = tex.version();
        LogCapture log;
        EXPECT_FALSE(tex.LoadImage(c.bytes)) << c.what;
        EXPECT_EQ(log.problems(), 1) << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        // The log line has to name the texture, so a bad file can be traced to its user.
        EXPECT_NE(log.lines[0].find("body"), std::string::npos) << log.lines[0];
        EXPECT_EQ(tex.width(), Texture2D::kPlaceholderSize) << c.what;
        EXPECT_EQ(tex.GetPixel32(0, 0), Color32(255, 0, 255, 255)) << c.what;
        // The placeholder alternates magenta and black; an eighth of the way along the bottom row
        // the colour has changed.
        EXPECT_EQ(tex.GetPixel32(Texture2D::kPlaceholderSize / 8, 0), Color32(0, 0, 0, 255));
        EXPECT_NE(tex.version(), before) << "the placeholder must be uploaded";
    }
}

// Found by fuzzing: the decoder copied an empty data chunk through a null pointer. An empty chunk
// is legal and adds nothing.
TEST(Texture2DCodec, AnEmptyDataChunkChangesNothing) {
    const auto made = MakeQuarters(16, 8);
    std::vector<std::uint8_t> png = made->EncodeToPNG();
    // A whole chunk with no data: a zero length, the type and a checksum, 12 bytes in all.
    const std::uint8_t empty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    const auto at = png.begin() + static_cast<std::ptrdiff_t>(DataChunk(png));
    // Goes right in front of the real data chunk, since PNG requires its data chunks to be
    // consecutive.
    png.insert(at, empty, empty + sizeof empty);
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    ASSERT_EQ(back.width(), 16);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) EXPECT_EQ(back.GetPixel32(x, y), made->GetPixel32(x, y));
    }
}

TEST(Texture2D, PixelAccessFollowsWrapModeAndFormat) {
    Texture2D tex(4, 2);
    tex.SetPixel(0, 0, Color::red());
    tex.SetPixel(3, 1, Color::blue());
    tex.SetPixel(9, 9, Color::green());  // outside: ignored
    tex.SetWrapMode(TextureWrapMode::Repeat);
    // Repeat wraps each axis: (4, 2) in a 4 x 2 texture is (0, 0), and (-1, -1) is (3, 1). Clamp
    // picks the nearest edge texel instead.
    EXPECT_EQ(tex.GetPixel(4, 2), Color::red());
    EXPECT_EQ(tex.GetPixel(-1, -1), Color::blue());
    tex.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(tex.GetPixel(-5, -5), Color::red());
    EXPECT_EQ(tex.GetPixel(40, 40), Color::blue());

    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.0f));
    // The format has no alpha, so the 0 written above is dropped and reads give 1.
    EXPECT_EQ(rgb.GetPixel(0, 0).a, 1.0f);
    EXPECT_EQ(rgb.GetPixel(1, 1).a, 1.0f);
}

TEST(Texture2D, BilinearSamplingBlendsNeighbours) {
    Texture2D tex(2, 1);
    tex.SetWrapMode(TextureWrapMode::Clamp);
    tex.SetPixel(0, 0, Color::black());
    tex.SetPixel(1, 0, Color::white());
    EXPECT_NEAR(tex.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_NEAR(tex.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-3f);
    // Texel centres are at 0.25 and 0.75, so 0.625 is three quarters of the way from black to
    // white. At a centre, as above, the neighbour adds nothing.
    EXPECT_NEAR(tex.GetPixelBilinear(0.625f, 0.5f).r, 0.75f, 1e-3f);
    EXPECT_EQ(tex.GetPixelBilinear(NAN, 0.5f), tex.GetPixel(0, 0));
}

TEST(Texture2D, BadSizesAndBlocksAreRefused) {
    LogCapture log;
    Texture2D tex(4, 4);
    tex.Fill(Color::red());
    std::vector<Color> wrong(3, Color::blue());
    // Three colours cannot fill 16 texels; the whole call is refused and no part of it is written.
    tex.SetPixels(wrong);
    EXPECT_EQ(tex.GetPixel(0, 0), Color::red());
    EXPECT_FALSE(tex.Reinitialize(0, 5));
    EXPECT_FALSE(tex.Reinitialize(100000, 5));
    EXPECT_EQ(tex.width(), 4);
    EXPECT_EQ(log.problems(), 3);

    // A constructor has no result to report failure with, so bad sizes become 1 instead.
    Texture2D nonsense(-3, 0);
    EXPECT_EQ(nonsense.width(), 1);
    EXPECT_EQ(nonsense.height(), 1);
}

TEST(Texture2D, ApplyAndLoadingChangeTheVersionButPixelWritesDoNot) {
    Texture2D tex(2, 2);
    const auto created = tex.version();
    tex.SetPixel(0, 0, Color::red());
    // Many writes can thus be gathered into one upload, made when Apply raises the version.
    EXPECT_EQ(tex.version(), created);
    tex.Apply();
    const auto applied = tex.version();
    EXPECT_GT(applied, created);
    ASSERT_TRUE(tex.LoadImage(MakeQuarters(4, 4)->EncodeToPNG()));
    EXPECT_GT(tex.version(), applied);
}

TEST(Texture2D, APaintLeftForFirstUseRunsOnceBeforeAnyReadOrEditAndNotAfterAReplacement) {
    int paints = 0;
    const auto paintLeftHalfRed = [&paints](Texture2D& tex) {
        ++paints;
        for (int x = 0; x < tex.width() / 2; ++x) {
            for (int y = 0; y < tex.height(); ++y) tex.SetPixel(x, y, Color::red());
        }
        // Reading and writing from inside the painter must not start the painting again, or it
        // would recurse.
        tex.SetPixel(3, 0, tex.GetPixel(0, 0));  // the painter reads what it painted
    };
    Texture2D tex(4, 2);
    tex.PaintOnFirstUse(paintLeftHalfRed);
    EXPECT_EQ(paints, 0);
    // The first edit triggers the waiting paint, which must finish before the edit is applied.
    tex.SetPixel(2, 1, Color::blue());  // a small edit lands on top of the painting
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(tex.GetPixel(1, 1), Color::red());
    EXPECT_EQ(tex.GetPixel(3, 0), Color::red());
    EXPECT_EQ(tex.GetPixel(2, 1), Color::blue());
    EXPECT_EQ(tex.GetPixels32()[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(paints, 1);

    // Each of these replaces the whole picture, so a waiting paint is dropped and not run first.
    // The unchanged paint count after the loop proves it.
    const std::function<void(Texture2D&)> replacements[] = {
        [](Texture2D& t) { t.Fill(Color::green()); },
        [](Texture2D& t) { t.Reinitialize(4, 2); },
        [](Texture2D& t) { ASSERT_TRUE(t.LoadImage(MakeQuarters(4, 2)->EncodeToPNG())); },
    };
    for (const auto& replace : replacements) {
        Texture2D other(4, 2);
        other.PaintOnFirstUse(paintLeftHalfRed);
        replace(other);
        EXPECT_NE(other.GetPixel(0, 1), Color::red());
    }
    EXPECT_EQ(paints, 1);
}

TEST(Texture2D, ReadPixelsCopiesABlockOfTheActiveRenderTexture) {
    RenderTexture target(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Each pixel's colour encodes its own position, so a copied texel tells where it came
            // from.
            target.cpuPixels()[y * 8 + x] = Color32(static_cast<std::uint8_t>(x * 10),
                                                    static_cast<std::uint8_t>(y * 10), 0, 255);
        }
    }
    RenderTexture::SetActive(&target);
    Texture2D tex(4, 4, TextureFormat::RGB24);
    tex.ReadPixels(Rect(2, 3, 4, 4), 1, 0);  // the last column falls off the texture
    // Texel (1, 0) receives source (2, 3), hence 20 and 30. Likewise (3, 3) receives (4, 6).
    EXPECT_EQ(tex.GetPixel32(1, 0), Color32(20, 30, 0, 255));
    EXPECT_EQ(tex.GetPixel32(3, 3), Color32(40, 60, 0, 255));
    EXPECT_EQ(tex.GetPixel32(0, 0), Color32(0, 0, 0, 255));  // untouched
    // The active target is held by pointer and this one is local, so it is cleared before the
    // scope ends. That also sets up the call below, which has nothing to read from.
    RenderTexture::SetActive(nullptr);

    LogCapture log;
    tex.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    EXPECT_EQ(log.problems(), 1);
}

// A picture that is only drawn gives up its pixels, at once when there is no GPU: reads are
// transparent black, edits, encodings and read-backs do nothing, Apply keeps the GPU copy's
// version, and a new size makes it readable again.
TEST(Texture2D, NoLongerReadablePicturesDropTheirPixelsSafely) {
    Texture2D texture(8, 8);
    texture.Fill(Color::red());
    // The second argument gives up the CPU pixels; the size stays known.
    texture.Apply(true, true);
    EXPECT_FALSE(texture.isReadable());
    EXPECT_TRUE(texture.GetPixels32().empty());
    EXPECT_EQ(texture.width(), 8);
    EXPECT_EQ(texture.GetPixel32(3, 3), Color32(0, 0, 0, 0));
    texture.SetPixel(3, 3, Color::blue());
    texture.Fill(Color::blue());
    texture.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_TRUE(texture.EncodeToPNG().empty());
    EXPECT_TRUE(texture.EncodeToJPG().empty());
    const std::uint64_t version = texture.version();
    texture.Apply();
    // A raised version would ask for an upload when there are no pixels left to send.
    EXPECT_EQ(texture.version(), version);

    ASSERT_TRUE(texture.Reinitialize(4, 4));
    EXPECT_TRUE(texture.isReadable());
    texture.SetPixel(1, 1, Color::white());
    EXPECT_EQ(texture.GetPixel32(1, 1), Color32(255, 255, 255, 255));
}

TEST(Texture2D, WithAGpuThePixelsAreUploadedBeforeTheyGo) {
    std::vector<Color32> uploaded;
    Texture2D::SetUploadHook([&uploaded](const Texture2D& texture) {
        // The pixels are copied inside the hook because they are gone once Apply returns.
        uploaded.assign(texture.GetPixels32().begin(), texture.GetPixels32().end());
    });
    Texture2D texture(2, 2);
    texture.Fill(Color::green());
    texture.Apply(false, true);
    // The hook is static and refers to a local vector, so it must be removed before this test
    // ends.
    Texture2D::SetUploadHook(nullptr);
    ASSERT_EQ(uploaded.size(), 4u);
    EXPECT_EQ(uploaded[3], Color32(0, 255, 0, 255));
    EXPECT_FALSE(texture.isReadable());
}

}  // namespace
}  // namespace engine
