/*
 * Converts between lists of MeshData and the bytes of a binary glTF file. Encoding gathers vertex
 * and index data in one binary block through Writer, describes it in JSON, and then frames both as
 * chunks behind a 12-byte header. Decoding goes the other way: it checks the header and chunks,
 * parses the JSON, and lets Reader resolve accessor numbers into positions, normals, indices and
 * morph targets. Write and Read add only the file access around these two steps. Decoding errors
 * come back as text, with an empty optional in place of the meshes.
 */
#include "platform/assets/Glb.h"

#include "platform/storage/FileSystem.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>

namespace voralind::Glb {
namespace {

using nlohmann::json;

// The three tags are 32-bit numbers stored lowest byte first, so 0x67, the letter g, is the first
// byte of the file.
constexpr uint32_t Magic = 0x46546C67;     // "glTF"
constexpr uint32_t ChunkJson = 0x4E4F534A; // "JSON"
constexpr uint32_t ChunkBin = 0x004E4942;  // "BIN\0"
// The component types and buffer targets are the OpenGL enum values that glTF uses in its JSON.
constexpr int ComponentFloat = 5126;
constexpr int ComponentUByte = 5121;
constexpr int ComponentUShort = 5123;
constexpr int ComponentUInt = 5125;
constexpr int TargetArrayBuffer = 34962;
constexpr int TargetElementArrayBuffer = 34963;

// Builds the binary chunk and the accessors that point into it.
struct Writer {
    std::vector<uint8_t> bin;
    json bufferViews = json::array();
    json accessors = json::array();

    int Add(const void* data, size_t bytes, int count, int componentType, const char* type, int target,
            const json* minMax = nullptr)
    {
        // Starts each block on a multiple of four, as glTF asks for float and 32-bit data. With 10
        // bytes in the buffer, two zeros are added and the block starts at 12.
        while (bin.size() % 4 != 0) {
            bin.push_back(0);
        }
        const size_t offset = bin.size();
        bin.resize(offset + bytes);
        std::memcpy(bin.data() + offset, data, bytes);
        json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
        if (target != 0) {
            view["target"] = target;
        }
        bufferViews.push_back(view);
        json accessor = {{"bufferView", int(bufferViews.size()) - 1},
                         {"componentType", componentType},
                         {"count", count},
                         {"type", type}};
        // The pair holds the lowest values first and the highest second, each as a list with one
        // number per component.
        if (minMax) {
            accessor["min"] = (*minMax)[0];
            accessor["max"] = (*minMax)[1];
        }
        accessors.push_back(accessor);
        return int(accessors.size()) - 1;
    }

    // Bounds are asked for on positions, where glTF requires min and max, and left out for
    // normals. The data is copied as raw memory, which relies on Vector3 being three packed
    // floats.
    int AddVec3(const std::vector<Vector3>& v, bool withBounds)
    {
        json minMax;
        if (withBounds) {
            Vector3 mn(0.0f);
            Vector3 mx(0.0f);
            if (!v.empty()) {
                // Starts from the first point, not from zero, or the origin would be pulled into
                // the box: x values 2 and 5 must give 2 to 5, not 0 to 5. An empty list keeps zero
                // bounds.
                mn = mx = v[0];
                for (const Vector3& p : v) {
                    mn = glm::min(mn, p);
                    mx = glm::max(mx, p);
                }
            }
            minMax = json::array({json::array({mn.x, mn.y, mn.z}), json::array({mx.x, mx.y, mx.z})});
        }
        return Add(v.data(), v.size() * sizeof(Vector3), int(v.size()), ComponentFloat, "VEC3", TargetArrayBuffer,
                   withBounds ? &minMax : nullptr);
    }
};

// Copies instead of casting the pointer, because the offset need not be aligned for T. Returns
// false and leaves the output alone when the value would run past the end. The bytes are taken in
// the machine's own order, which matches the file on little-endian hosts.
template <typename T>
bool ReadPod(const std::vector<uint8_t>& bytes, size_t offset, T& out)
{
    if (offset + sizeof(T) > bytes.size()) {
        return false;
    }
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

// Looks up accessors in the parsed JSON and copies their data out of the binary chunk. It holds
// references, so the document and the bytes must outlive it. A method that fails leaves its reason
// in error, which Decode passes on.
struct Reader {
    const json& doc;
    const std::vector<uint8_t>& bin;
    std::string error;

    // Copies an accessor's elements as floats (count × components), or fails.
    bool Floats(int index, int components, std::vector<float>& out)
    {
        const json* a = Accessor(index);
        if (!a) {
            return false;
        }
        const int count = a->value("count", 0);
        // Integer formats, normalized ones included, are refused and not converted.
        if ((*a).value("componentType", 0) != ComponentFloat) {
            error = "accessor " + std::to_string(index) + " is not float";
            return false;
        }
        const uint8_t* base = nullptr;
        size_t stride = 0;
        if (!Locate(*a, count, size_t(components) * 4, base, stride)) {
            return false;
        }
        out.resize(size_t(count) * size_t(components));
        for (int i = 0; i < count; ++i) {
            // Packs the elements tightly whatever their spacing in the file. With positions and
            // normals interleaved at a stride of 24, element 1 is read from byte 24 and lands at
            // float 3 of the output.
            std::memcpy(&out[size_t(i) * size_t(components)], base + size_t(i) * stride, size_t(components) * 4);
        }
        return true;
    }

    // Widens 8-, 16- and 32-bit indices to 32 bits, so the rest of the code deals with one type.
    bool Indices(int index, std::vector<uint32_t>& out)
    {
        const json* a = Accessor(index);
        if (!a) {
            return false;
        }
        const int count = a->value("count", 0);
        const int type = a->value("componentType", 0);
        // A size of 0 marks a component type that cannot be an index, such as float.
        const size_t size = type == ComponentUByte ? 1 : type == ComponentUShort ? 2 : type == ComponentUInt ? 4 : 0;
        if (size == 0) {
            error = "accessor " + std::to_string(index) + " has an index type glTF does not allow";
            return false;
        }
        const uint8_t* base = nullptr;
        size_t stride = 0;
        if (!Locate(*a, count, size, base, stride)) {
            return false;
        }
        out.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            const uint8_t* p = base + size_t(i) * stride;
            uint32_t v = 0;
            if (size == 1) {
                v = *p;
            } else if (size == 2) {
                uint16_t s;
                std::memcpy(&s, p, 2);
                v = s;
            } else {
                std::memcpy(&v, p, 4);
            }
            out[size_t(i)] = v;
        }
        return true;
    }

    // The pointer leads into the document itself and is not owned by the caller. Null means the
    // number is out of range or the file has no accessors, with error set.
    const json* Accessor(int index)
    {
        if (!doc.contains("accessors") || index < 0 || index >= int(doc["accessors"].size())) {
            error = "missing accessor " + std::to_string(index);
            return nullptr;
        }
        return &doc["accessors"][size_t(index)];
    }

    // Finds where an accessor's first element lies and how far apart the elements are, and checks
    // that the last one still ends inside the binary chunk. The caller gives the element size in
    // bytes, since the accessor's "type" text is not read here.
    bool Locate(const json& accessor, int count, size_t elementSize, const uint8_t*& base, size_t& stride)
    {
        const int viewIndex = accessor.value("bufferView", -1);
        if (!doc.contains("bufferViews") || viewIndex < 0 || viewIndex >= int(doc["bufferViews"].size())) {
            error = "accessor without a buffer view";
            return false;
        }
        const json& view = doc["bufferViews"][size_t(viewIndex)];
        // Other buffers would be external files or embedded text, and only the chunk inside the
        // file is loaded.
        if (view.value("buffer", 0) != 0) {
            error = "only the binary chunk's buffer is supported";
            return false;
        }
        // The two offsets add up: the view's counts from the start of the chunk, the accessor's
        // from the start of the view.
        const size_t offset = view.value("byteOffset", size_t(0)) + accessor.value("byteOffset", size_t(0));
        stride = view.value("byteStride", size_t(0));
        // A missing stride means the elements follow each other without gaps.
        if (stride == 0) {
            stride = elementSize;
        }
        // The last element needs no gap after it: three 12-byte elements at a stride of 24 take 24
        // * 2 + 12 = 60 bytes, not 72. Counting 72 would refuse valid interleaved data at the end
        // of the chunk.
        const size_t needed = count == 0 ? 0 : stride * size_t(count - 1) + elementSize;
        if (offset + needed > bin.size() || stride < elementSize) {
            error = "accessor data runs past the binary chunk";
            return false;
        }
        base = bin.data() + offset;
        return true;
    }
};

// Regroups flat x, y, z floats into vectors. Expects a list read with three components, so that
// its length is a multiple of three.
std::vector<Vector3> ToVec3(const std::vector<float>& f)
{
    std::vector<Vector3> v(f.size() / 3);
    std::memcpy(v.data(), f.data(), v.size() * sizeof(Vector3));
    return v;
}

} // namespace

// Builds the file in memory. The binary block must be complete before the JSON is put together,
// because the JSON states its length, and the JSON text must be complete before the header, which
// states the total.
std::vector<uint8_t> Encode(const std::vector<MeshData>& meshes)
{
    Writer w;
    json gltfMeshes = json::array();
    json nodes = json::array();
    for (const MeshData& m : meshes) {
        json attributes;
        attributes["POSITION"] = w.AddVec3(m.positions, true);
        if (!m.normals.empty()) {
            attributes["NORMAL"] = w.AddVec3(m.normals, false);
        }
        if (!m.uv.empty()) {
            std::vector<Vector2> flipped(m.uv.size());
            for (size_t i = 0; i < m.uv.size(); ++i) {
                // Turns v over, since glTF has v = 0 at the top: 0.25 is stored as 0.75. Decode
                // does the same again, so a round trip gives back the engine's value.
                flipped[i] = {m.uv[i].x, 1.0f - m.uv[i].y};
            }
            attributes["TEXCOORD_0"] = w.Add(flipped.data(), flipped.size() * sizeof(Vector2), int(flipped.size()),
                                             ComponentFloat, "VEC2", TargetArrayBuffer);
        }
        json targets = json::array();
        json names = json::array();
        for (const MorphTarget& t : m.targets) {
            json target;
            target["POSITION"] = w.AddVec3(t.deltaPositions, true);
            if (!t.deltaNormals.empty()) {
                target["NORMAL"] = w.AddVec3(t.deltaNormals, false);
            }
            targets.push_back(target);
            names.push_back(t.name);
        }
        json primitives = json::array();
        // Each sub-mesh becomes a primitive with its own indices but the same attribute and target
        // accessors. The vertices are therefore stored once, and Decode can join the primitives
        // again into one mesh.
        for (const auto& indices : m.subMeshes) {
            json p;
            p["attributes"] = attributes;
            p["indices"] = w.Add(indices.data(), indices.size() * 4, int(indices.size()), ComponentUInt, "SCALAR",
                                 TargetElementArrayBuffer);
            // Mode 4 is a plain triangle list, the one mode Decode accepts.
            p["mode"] = 4;
            if (!targets.empty()) {
                p["targets"] = targets;
            }
            primitives.push_back(p);
        }
        json mesh = {{"name", m.name}, {"primitives", primitives}};
        if (!m.targets.empty()) {
            std::vector<float> weights = m.weights;
            // Brings the weights to one per target: missing ones become 0, surplus ones are cut
            // off.
            weights.resize(m.targets.size(), 0.0f);
            mesh["weights"] = weights;
            // glTF has no field of its own for target names, so they go into extras, in the same
            // order as the targets.
            mesh["extras"] = {{"targetNames", names}};
        }
        gltfMeshes.push_back(mesh);
        // Each mesh gets a node, and the scene lists these nodes further down, so that programs
        // which show the scene show every mesh.
        nodes.push_back({{"name", m.name}, {"mesh", int(gltfMeshes.size()) - 1}});
    }
    // Chunks must end on a multiple of four. This has to come before the document is built, so
    // that byteLength includes the padding.
    while (w.bin.size() % 4 != 0) {
        w.bin.push_back(0);
    }
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "voralind"}}},
                {"scene", 0},
                {"scenes", json::array({{{"nodes", json::array()}}})},
                {"nodes", nodes},
                {"meshes", gltfMeshes},
                {"accessors", w.accessors},
                {"bufferViews", w.bufferViews},
                {"buffers", json::array({{{"byteLength", w.bin.size()}}})}};
    for (size_t i = 0; i < nodes.size(); ++i) {
        doc["scenes"][0]["nodes"].push_back(i);
    }
    std::string text = doc.dump();
    // The JSON chunk is padded with spaces, which a parser skips; zeros would not be valid JSON.
    while (text.size() % 4 != 0) {
        text.push_back(' ');
    }

    std::vector<uint8_t> out;
    auto put32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(uint8_t(v >> (8 * i)));
        }
    };
    put32(Magic);
    put32(2);
    // The total counts the 12-byte header and both 8-byte chunk headers. With 400 bytes of JSON
    // and 120 of data it is 12 + 8 + 400 + 8 + 120 = 548.
    put32(uint32_t(12 + 8 + text.size() + 8 + w.bin.size()));
    put32(uint32_t(text.size()));
    put32(ChunkJson);
    out.insert(out.end(), text.begin(), text.end());
    put32(uint32_t(w.bin.size()));
    put32(ChunkBin);
    out.insert(out.end(), w.bin.begin(), w.bin.end());
    return out;
}

// An existing file is replaced. A file that could not be opened is caught by the same check as a
// failed write, because writing to a failed stream leaves it failed.
bool Write(const std::filesystem::path& path, const std::vector<MeshData>& meshes, std::string* error)
{
    const std::vector<uint8_t> bytes = Encode(meshes);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        if (error) {
            *error = "could not write " + path.string();
        }
        return false;
    }
    return true;
}

// Checks from the outside in: header, chunk framing, JSON, then each mesh. One bad mesh fails the
// whole file, so a caller never gets part of the list.
std::optional<std::vector<MeshData>> Decode(const std::vector<uint8_t>& bytes, std::string* error)
{
    auto fail = [&](std::string why) -> std::optional<std::vector<MeshData>> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    uint32_t magic = 0;
    uint32_t version = 0;
    uint32_t length = 0;
    if (!ReadPod(bytes, 0, magic) || !ReadPod(bytes, 4, version) || !ReadPod(bytes, 8, length) || magic != Magic) {
        return fail("not a glTF binary file");
    }
    if (version != 2) {
        return fail("glTF version " + std::to_string(version) + " is not 2");
    }
    uint32_t jsonLength = 0;
    uint32_t jsonType = 0;
    // The JSON text starts at byte 20, after the 12-byte header and the 8-byte chunk header. The
    // sum is done in size_t so that a large length is not wrapped to 32 bits where size_t is
    // wider.
    if (!ReadPod(bytes, 12, jsonLength) || !ReadPod(bytes, 16, jsonType) || jsonType != ChunkJson ||
        size_t(20) + jsonLength > bytes.size()) {
        return fail("the JSON chunk is missing or cut short");
    }
    const std::string text(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
    std::vector<uint8_t> bin;
    const size_t binHeader = 20 + size_t(jsonLength);
    uint32_t binLength = 0;
    uint32_t binType = 0;
    // The binary chunk may be absent. The buffer then stays empty, and an accessor that needs data
    // from it fails in Locate.
    if (ReadPod(bytes, binHeader, binLength) && ReadPod(bytes, binHeader + 4, binType) && binType == ChunkBin) {
        if (binHeader + 8 + binLength > bytes.size()) {
            return fail("the binary chunk is cut short");
        }
        bin.assign(bytes.begin() + long(binHeader + 8), bytes.begin() + long(binHeader + 8 + binLength));
    }
    // With exceptions turned off, text that does not parse gives a discarded value, which is
    // tested on the next line.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return fail("the JSON chunk is not valid JSON");
    }

    Reader r{doc, bin, {}};
    std::vector<MeshData> meshes;
    if (!doc.contains("meshes") || !doc["meshes"].is_array()) {
        // A file without meshes is valid and gives an empty list, not an error.
        return meshes;
    }
    // The lookups below throw when a required key is missing or has the wrong type. Catching that
    // here turns it into an ordinary failure with a message.
    try {
        for (const json& m : doc["meshes"]) {
            MeshData mesh;
            mesh.name = m.value("name", std::string());
            const json& primitives = m.at("primitives");
            for (size_t p = 0; p < primitives.size(); ++p) {
                const json& prim = primitives[p];
                if (prim.value("mode", 4) != 4) {
                    return fail("mesh \"" + mesh.name + "\" has a primitive that is not triangles");
                }
                const json& attrs = prim.at("attributes");
                std::vector<float> f;
                if (!r.Floats(attrs.at("POSITION").get<int>(), 3, f)) {
                    return fail(r.error);
                }
                const std::vector<Vector3> positions = ToVec3(f);
                // The first primitive supplies the vertices, normals, texture coordinates and
                // targets. Later ones add only their indices and must have the same number of
                // vertices; the count is what is compared, not the positions.
                if (p == 0) {
                    mesh.positions = positions;
                    if (attrs.contains("NORMAL")) {
                        if (!r.Floats(attrs["NORMAL"].get<int>(), 3, f)) {
                            return fail(r.error);
                        }
                        mesh.normals = ToVec3(f);
                    }
                    if (attrs.contains("TEXCOORD_0")) {
                        if (!r.Floats(attrs["TEXCOORD_0"].get<int>(), 2, f)) {
                            return fail(r.error);
                        }
                        mesh.uv.resize(f.size() / 2);
                        for (size_t i = 0; i < mesh.uv.size(); ++i) {
                            mesh.uv[i] = {f[2 * i], 1.0f - f[2 * i + 1]};
                        }
                    }
                    if (prim.contains("targets")) {
                        for (const json& t : prim["targets"]) {
                            MorphTarget target;
                            if (t.contains("POSITION")) {
                                if (!r.Floats(t["POSITION"].get<int>(), 3, f)) {
                                    return fail(r.error);
                                }
                                target.deltaPositions = ToVec3(f);
                            } else {
                                // A target that moves no positions still gets one zero delta per
                                // vertex, so it passes the size check further down.
                                target.deltaPositions.assign(mesh.positions.size(), Vector3(0.0f));
                            }
                            if (t.contains("NORMAL")) {
                                if (!r.Floats(t["NORMAL"].get<int>(), 3, f)) {
                                    return fail(r.error);
                                }
                                target.deltaNormals = ToVec3(f);
                            }
                            mesh.targets.push_back(std::move(target));
                        }
                    }
                } else if (positions.size() != mesh.positions.size()) {
                    // Primitives with their own vertices are not merged; their shapes would not line up.
                    return fail("mesh \"" + mesh.name + "\" has primitives with different vertex lists");
                }
                std::vector<uint32_t> indices;
                // Without indices the vertices are used in file order, as 0, 1, 2 and so on.
                if (prim.contains("indices")) {
                    if (!r.Indices(prim["indices"].get<int>(), indices)) {
                        return fail(r.error);
                    }
                } else {
                    indices.resize(positions.size());
                    for (size_t i = 0; i < indices.size(); ++i) {
                        indices[i] = uint32_t(i);
                    }
                }
                // Checked against the vertices the mesh keeps, so each stored index points at an
                // existing vertex.
                for (uint32_t i : indices) {
                    if (i >= mesh.positions.size()) {
                        return fail("mesh \"" + mesh.name + "\" has an index past its vertices");
                    }
                }
                if (indices.size() % 3 != 0) {
                    return fail("mesh \"" + mesh.name + "\" has a triangle list of " + std::to_string(indices.size()) +
                                " indices");
                }
                mesh.subMeshes.push_back(std::move(indices));
            }
            // Sizes are compared once the primitives are read. Empty normals or texture
            // coordinates mean the file has none and are allowed; otherwise there must be one
            // entry per vertex.
            for (const MorphTarget& t : mesh.targets) {
                if (t.deltaPositions.size() != mesh.positions.size() ||
                    (!t.deltaNormals.empty() && t.deltaNormals.size() != mesh.positions.size())) {
                    return fail("mesh \"" + mesh.name + "\" has a morph target of the wrong size");
                }
            }
            if ((!mesh.normals.empty() && mesh.normals.size() != mesh.positions.size()) ||
                (!mesh.uv.empty() && mesh.uv.size() != mesh.positions.size())) {
                return fail("mesh \"" + mesh.name + "\" has attributes of different lengths");
            }
            if (m.contains("weights")) {
                mesh.weights = m["weights"].get<std::vector<float>>();
            }
            // Afterwards there is exactly one weight per target, 0 where the file gives none.
            mesh.weights.resize(mesh.targets.size(), 0.0f);
            if (m.contains("extras") && m["extras"].contains("targetNames")) {
                const json& names = m["extras"]["targetNames"];
                // Names are matched by position. Targets beyond the end of the list keep an empty
                // name, and surplus names are ignored.
                for (size_t i = 0; i < names.size() && i < mesh.targets.size(); ++i) {
                    mesh.targets[i].name = names[i].get<std::string>();
                }
            }
            meshes.push_back(std::move(mesh));
        }
    } catch (const json::exception& e) {
        return fail(std::string("malformed glTF: ") + e.what());
    }
    return meshes;
}

// Puts the path in front of a read error. Errors from Decode are passed on without it, so callers
// that want the file named must add it.
std::optional<std::vector<MeshData>> Read(const std::filesystem::path& path, std::string* error)
{
    std::string why;
    const std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadBytes(path, &why);
    if (!bytes) {
        if (error) {
            *error = "cannot open " + path.string() + (why.empty() ? "" : ": " + why);
        }
        return std::nullopt;
    }
    return Decode(*bytes, error);
}

} // namespace voralind::Glb
