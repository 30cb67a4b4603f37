// glTF binary meshes: what the tools write reads back exactly; broken files fail
// with a reason instead of crashing.
#include "platform/assets/Glb.h"

#include <gtest/gtest.h>

namespace voralind {
namespace {

// Checks the binary glTF code by encoding a small mesh in memory and decoding it again. Quad
// supplies the mesh, and its values are simple enough for exact comparison. The failure tests
// damage the encoded bytes or the mesh and expect Decode to return nothing and put a reason in the
// error string.
Glb::MeshData Quad()
{
    Glb::MeshData m;
    m.name = "quad";
    m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles over the same four vertices, each in a sub-mesh of its own, so a reader that
    // merged them would be noticed.
    m.subMeshes = {{0, 1, 2}, {0, 2, 3}};
    // One shape without normal deltas and one with them: the first must come back with an empty
    // list, not one filled with zeros.
    m.targets = {{"lift", {{0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}}, {}},
                 {"bend", {{0, 0, 0}, {0, 0, 0}, {0, 0, 2}, {0, 0, 2}}, {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}}}};
    // One weight for each target, in the same order.
    m.weights = {0.25f, 1.0f};
    return m;
}

TEST(GlbTest, RoundTripKeepsEveryAttributeShapeAndWeight)
{
    const Glb::MeshData in = Quad();
    std::string error;
    const auto out = Glb::Decode(Glb::Encode({in}), &error);
    ASSERT_TRUE(out) << error;
    ASSERT_EQ(out->size(), 1u);
    const Glb::MeshData& m = (*out)[0];
    EXPECT_EQ(m.name, "quad");
    EXPECT_EQ(m.positions, in.positions);
    EXPECT_EQ(m.normals, in.normals);
    EXPECT_EQ(m.uv, in.uv) << "texture coordinates keep the engine's v = 0 at the bottom";
    EXPECT_EQ(m.subMeshes, in.subMeshes);
    ASSERT_EQ(m.targets.size(), 2u);
    EXPECT_EQ(m.targets[0].name, "lift");
    EXPECT_EQ(m.targets[0].deltaPositions, in.targets[0].deltaPositions);
    EXPECT_TRUE(m.targets[0].deltaNormals.empty());
    EXPECT_EQ(m.targets[1].deltaNormals, in.targets[1].deltaNormals);
    EXPECT_EQ(m.weights, in.weights);
}

TEST(GlbTest, StoresTextureCoordinatesTheWayGltfDoes)
{
    // glTF's v runs down from the top: the stored value is 1 - v.
    const std::vector<uint8_t> bytes = Glb::Encode({Quad()});
    // The JSON chunk's length stands in bytes 12 to 15, lowest byte first, and its text starts at
    // byte 20, after the 12-byte file header and the 8-byte chunk header. Each byte is widened
    // before the shift, since a plain byte would become a signed int and shifting it by 24 could
    // overflow.
    const uint32_t jsonLength = uint32_t(bytes[12]) | uint32_t(bytes[13]) << 8 | uint32_t(bytes[14]) << 16 |
                                uint32_t(bytes[15]) << 24;
    const std::string text(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
    EXPECT_NE(text.find("\"TEXCOORD_0\""), std::string::npos);
    // Matches the text exactly, so it also relies on JSON written without spaces.
    EXPECT_NE(text.find("\"targetNames\":[\"lift\",\"bend\"]"), std::string::npos);
}

TEST(GlbTest, BrokenFilesFailWithAReason)
{
    const std::vector<uint8_t> good = Glb::Encode({Quad()});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'x';
    std::vector<uint8_t> cutShort(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<uint8_t> badVersion = good;
    // Byte 4 is the lowest byte of the version number, which follows the four bytes of the magic.
    badVersion[4] = 1;
    const Case cases[] = {
        {"empty", {}, "not a glTF"},
        {"bad magic", badMagic, "not a glTF"},
        {"cut short", cutShort, "cut short"},
        {"version 1", badVersion, "version"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Glb::Decode(c.bytes, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(GlbTest, IndexPastTheVerticesIsRefused)
{
    Glb::MeshData m = Quad();
    // Four vertices allow the indices 0 to 3, so 9 is out of range. Encode writes it as given, and
    // the check happens in Decode.
    m.subMeshes = {{0, 1, 9}};
    std::string error;
    EXPECT_FALSE(Glb::Decode(Glb::Encode({m}), &error));
    EXPECT_NE(error.find("index past its vertices"), std::string::npos) << error;
}

TEST(GlbTest, MissingFileFails)
{
    std::string error;
    EXPECT_FALSE(Glb::Read("/nonexistent/plate.glb", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

} // namespace
} // namespace voralind
