/*
 * Builds the store's data files and pictures in memory from constant tables. BuildAll turns the
 * skin and room tables into JSON text and into pictures shaded texel by texel, forming paths from
 * the same names on both sides so that the JSON points at pictures it also makes. Noise comes from
 * hashes seeded by those names, so no random state is shared between pictures. Progression plays a
 * number of days against the same prices, and ProgressionTable prints the outcome as a Markdown
 * table.
 */
#include "tools/storecontent/StoreContent.h"

#include "platform/Render.h"
#include "tools/patterns/PlateDesign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

namespace voralind::StoreContent {
namespace {

// Skin kinds and purchase kinds as stored (SkinType, SkinPurchaseType).
enum Kind { Instrument = 0, Stove = 1, Circle = 2, Colour = 3 };
// These values are written to the JSON as they stand, so renumbering them changes the meaning of
// the data. Reward skins are listed in their tab but are not buyable.
enum Purchase { Shop = 0, Reward = 1 };

// Surface patterns the pictures are drawn with.
enum class Look { Grain, Brushed, Speckle, Stripes, Plain, Bricks, Tiles, Stars };

// The name is also the file name and the seed of the noise, so renaming a skin moves its files and
// changes its texture.
struct SkinDef {
    std::string name;    // asset name
    std::string title;   // display name
    Kind kind;
    Purchase purchase;
    Look look;
    Color a, b, c;       // tools: the red, green and blue mask colours; others: main, second, third
};

// Tools: handle (red mask), ferrule band (green) and butt (blue).
const std::vector<SkinDef>& Skins()
{
    // The order counts: lists and tabs keep it, and Progression buys the skins of a tab in it. The
    // table is built once, so references and pointers into it stay valid for the whole run.
    static const std::vector<SkinDef> skins = {
        {"Tool_default", "Knife", Instrument, Shop, Look::Grain, {0.62f, 0.42f, 0.25f, 1}, {0.85f, 0.70f, 0.35f, 1}, {0.33f, 0.22f, 0.15f, 1}},
        {"Tool_birch", "Birch", Instrument, Shop, Look::Grain, {0.88f, 0.78f, 0.62f, 1}, {0.74f, 0.76f, 0.80f, 1}, {0.70f, 0.58f, 0.42f, 1}},
        {"Tool_copper", "Copper", Instrument, Shop, Look::Brushed, {0.80f, 0.46f, 0.28f, 1}, {0.30f, 0.22f, 0.20f, 1}, {0.95f, 0.62f, 0.40f, 1}},
        {"Tool_glaze", "Blue Glaze", Instrument, Shop, Look::Speckle, {0.24f, 0.42f, 0.74f, 1}, {0.95f, 0.94f, 0.90f, 1}, {0.16f, 0.26f, 0.50f, 1}},
        {"Tool_candy", "Candy", Instrument, Shop, Look::Stripes, {0.93f, 0.45f, 0.58f, 1}, {0.98f, 0.96f, 0.94f, 1}, {0.60f, 0.20f, 0.35f, 1}},
        {"Tool_ebony", "Ebony", Instrument, Reward, Look::Grain, {0.22f, 0.17f, 0.15f, 1}, {0.80f, 0.82f, 0.86f, 1}, {0.10f, 0.08f, 0.08f, 1}},
        {"Tool_gilded", "Gilded", Instrument, Reward, Look::Brushed, {0.92f, 0.74f, 0.32f, 1}, {0.15f, 0.14f, 0.16f, 1}, {0.98f, 0.88f, 0.55f, 1}},

        {"Stove_default", "Red Brick", Stove, Shop, Look::Bricks, {0.80f, 0.42f, 0.30f, 1}, {0.93f, 0.84f, 0.72f, 1}, {}},
        {"Stove_sandstone", "Sandstone", Stove, Shop, Look::Bricks, {0.86f, 0.70f, 0.46f, 1}, {0.96f, 0.90f, 0.78f, 1}, {}},
        {"Stove_whitewash", "Whitewash", Stove, Shop, Look::Bricks, {0.94f, 0.93f, 0.90f, 1}, {0.66f, 0.64f, 0.62f, 1}, {}},
        {"Stove_bluetile", "Blue Tiles", Stove, Shop, Look::Tiles, {0.26f, 0.46f, 0.76f, 1}, {0.96f, 0.96f, 0.94f, 1}, {}},
        {"Stove_slate", "Slate", Stove, Shop, Look::Bricks, {0.36f, 0.38f, 0.42f, 1}, {0.22f, 0.22f, 0.24f, 1}, {}},
        {"Stove_majolica", "Majolica", Stove, Reward, Look::Tiles, {0.24f, 0.58f, 0.42f, 1}, {0.98f, 0.92f, 0.70f, 1}, {}},
        {"Stove_rose", "Rose Quartz", Stove, Reward, Look::Bricks, {0.90f, 0.62f, 0.66f, 1}, {0.98f, 0.90f, 0.90f, 1}, {}},

        {"Wheel_default", "Teal", Circle, Shop, Look::Plain, {0.26f, 0.40f, 0.50f, 1}, {0.36f, 0.50f, 0.60f, 1}, {}},
        {"Wheel_walnut", "Walnut", Circle, Shop, Look::Grain, {0.45f, 0.30f, 0.20f, 1}, {0.30f, 0.19f, 0.12f, 1}, {}},
        {"Wheel_cream", "Cream", Circle, Shop, Look::Speckle, {0.92f, 0.88f, 0.78f, 1}, {0.55f, 0.45f, 0.35f, 1}, {}},
        {"Wheel_cherry", "Cherry", Circle, Shop, Look::Plain, {0.72f, 0.16f, 0.16f, 1}, {0.82f, 0.26f, 0.22f, 1}, {}},
        {"Wheel_mint", "Mint", Circle, Shop, Look::Stripes, {0.60f, 0.86f, 0.74f, 1}, {0.96f, 0.98f, 0.96f, 1}, {}},
        {"Wheel_gold", "Gold", Circle, Reward, Look::Brushed, {0.90f, 0.72f, 0.30f, 1}, {0.70f, 0.52f, 0.20f, 1}, {}},
        {"Wheel_night", "Starry Night", Circle, Reward, Look::Stars, {0.12f, 0.16f, 0.36f, 1}, {0.98f, 0.92f, 0.70f, 1}, {}},

        {"Color_charcoal", "Charcoal", Colour, Shop, Look::Plain, {0.12f, 0.12f, 0.14f, 1}, {}, {}},
        {"Color_chalk", "Chalk", Colour, Shop, Look::Plain, {0.95f, 0.95f, 0.93f, 1}, {}, {}},
        {"Color_moss", "Moss", Colour, Shop, Look::Plain, {0.30f, 0.62f, 0.35f, 1}, {}, {}},
        {"Color_plum", "Plum", Colour, Shop, Look::Plain, {0.55f, 0.30f, 0.62f, 1}, {}, {}},
        {"Color_lagoon", "Lagoon", Colour, Shop, Look::Plain, {0.20f, 0.65f, 0.75f, 1}, {}, {}},
        {"Color_coral", "Coral", Colour, Shop, Look::Plain, {0.96f, 0.50f, 0.42f, 1}, {}, {}},
        {"Color_sky", "Sky", Colour, Shop, Look::Plain, {0.55f, 0.75f, 0.92f, 1}, {}, {}},
        {"Color_rust", "Rust", Colour, Shop, Look::Plain, {0.66f, 0.30f, 0.16f, 1}, {}, {}},
        {"Color_sage", "Sage", Colour, Shop, Look::Plain, {0.62f, 0.70f, 0.56f, 1}, {}, {}},
        {"Color_honey", "Honey", Colour, Shop, Look::Plain, {0.92f, 0.68f, 0.18f, 1}, {}, {}},
        {"Color_rose", "Rose", Colour, Reward, Look::Plain, {0.93f, 0.55f, 0.68f, 1}, {}, {}},
        {"Color_ink", "Ink", Colour, Reward, Look::Plain, {0.10f, 0.14f, 0.32f, 1}, {}, {}},
        {"Color_lilac", "Lilac", Colour, Shop, Look::Plain, {0.74f, 0.64f, 0.88f, 1}, {}, {}},
    };
    return skins;
}

// The worn set and the colours every player has (the designs' palettes paint with them).
const char* const DefaultSkinNames[] = {"Tool_default",  "Stove_default", "Wheel_default", "Color_charcoal",
                                        "Color_chalk",   "Color_moss",    "Color_plum",    "Color_lagoon"};
// In the order they are given: one of each kind first, so the first gifts show a range.
const char* const GiftNames[] = {"Wheel_gold", "Color_rose", "Tool_ebony", "Stove_majolica",
                                 "Color_ink", "Wheel_night", "Tool_gilded", "Stove_rose"};

// Texture sizes.
constexpr int MapSize = 64;    // tool maps and wheel textures
// Must divide evenly by the 8 courses, 4 bricks and 4 tiles in Surface: 128 gives bricks of 32 by
// 16 texels and tiles of 32.
constexpr int BrickSize = 128; // stove and room textures
constexpr int IconSize = 96;

bool IsDefault(const std::string& name)
{
    return std::find(std::begin(DefaultSkinNames), std::end(DefaultSkinNames), name) != std::end(DefaultSkinNames);
}

// A hash of a texel and a seed, in [0, 1): integer only, so every machine draws the same.
float Noise(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, which the mixing relies on; signed overflow would
    // be undefined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24-bit integers exactly, so keeping 24 bits means the quotient is never
    // rounded up to 1.
    return float(h & 0xFFFFFFu) / float(0x1000000);
}

uint32_t Seed(const std::string& name)
{
    // The 32-bit FNV-1a hash. Unlike std::hash it does not vary between libraries, so a name keeps
    // its texture everywhere.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast gives the same result whether char is signed or not.
        h = (h ^ uint8_t(c)) * 16777619u;
    }
    return h;
}

// Leaves alpha alone and does not clamp, so a bright colour may pass 1 until Pixel cuts it.
Color Scale(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
Color Mix(Color a, Color b, float t)
{
    // Alpha is blended too, and t is used as given: 0 is a, 1 is b.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color32 Pixel(Color c)
{
    // The shading functions may overshoot, for instance a brick tone of 1.06 times a highlight of
    // 1.06, so channels are limited here in one place.
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return Color32::FromColor({clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)});
}

// Calls shade once per texel, row by row from y = 0, and stores the rows one after another. shade
// is used only during this call, so callers may capture their locals by reference.
File Picture(std::string path, int width, int height, const std::function<Color(int, int)>& shade)
{
    File file;
    file.path = std::move(path);
    file.width = width;
    file.height = height;
    file.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            file.pixels[size_t(y) * size_t(width) + size_t(x)] = Pixel(shade(x, y));
        }
    }
    return file;
}

// The surface of a look at texel (x, y) of a size × size tile. Tools are drawn in grey
// (their colours come from the mask); everything else in its own colours.
Color Surface(Look look, Color main, Color second, int x, int y, int size, uint32_t seed)
{
    // Texel centres: for 64 texels u runs from about 0.008 to 0.992 and never reaches 0 or 1.
    const float u = (float(x) + 0.5f) / float(size);
    const float v = (float(y) + 0.5f) / float(size);
    const float n = Noise(x, y, seed);
    switch (look) {
    case Look::Grain: {
        // Rings along the length, bent by a slow wave; fine fibres between them.
        const float ring = 0.5f + 0.5f * std::sin((u * 9.0f + 0.6f * std::sin(v * 6.2832f * 2.0f)) * 6.2832f);
        // With a second colour the rings reach at most 0.6 × 0.5 = 30 % of the way to it; without
        // one, marked by an alpha of 0, they darken towards 70 % of the main colour.
        return Scale(Mix(main, second.a > 0 ? Mix(main, second, 0.5f) : Scale(main, 0.7f), ring * 0.6f), 0.9f + 0.1f * n);
    }
    case Look::Brushed: {
        // The first noise ignores x, so a scratch crosses the whole width; the second changes
        // every 16 texels and breaks it up. Together they give a brightness between 0.82 and 1.07.
        const float line = Noise(0, y, seed) * 0.5f + Noise(x / 16, y, seed + 7) * 0.5f;
        return Scale(main, 0.82f + 0.25f * line);
    }
    case Look::Speckle: {
        // About 7 texels in 100 become dots. The shifted seed keeps them independent of the fine
        // noise n.
        const bool dot = Noise(x, y, seed + 3) > 0.93f;
        return dot ? Mix(main, second, 0.8f) : Scale(main, 0.94f + 0.08f * n);
    }
    case Look::Stripes: {
        // u + v is constant along a diagonal. One tile further adds 6 to the value, an even
        // number, so the stripes continue across repeated tiles.
        const bool stripe = int(std::floor((u + v) * 6.0f)) % 2 == 0;
        return Scale(stripe ? main : second, 0.96f + 0.04f * n);
    }
    case Look::Plain:
        // Fades along v, at most a quarter of the way to the second colour.
        return Scale(Mix(main, second.a > 0 ? second : main, 0.25f * v), 0.95f + 0.05f * n);
    case Look::Stars: {
        const bool star = Noise(x, y, seed + 11) > 0.975f;
        // Dividing by 8 gives blocks of 8 by 8 texels a common tone, so the sky is mottled rather
        // than grainy.
        return star ? second : Scale(main, 0.9f + 0.2f * Noise(x / 8, y / 8, seed));
    }
    case Look::Bricks: {
        // Running bond, 8 courses of 4 bricks, each brick a little lighter or darker.
        const int rows = 8, columns = 4;
        const int brickH = size / rows, brickW = size / columns;
        const int row = y / brickH;
        // Odd courses move by half a brick, 16 texels at size 128.
        const int shift = (row % 2) * brickW / 2;
        // The wrap joins the brick cut by the right edge to its other half on the left: at size
        // 128, x = 120 in an odd course gives 136 % 128 = 8, column 0, so both halves share a
        // tone.
        const int column = ((x + shift) % size) / brickW;
        const int bx = (x + shift) % brickW, by = y % brickH;
        if (bx < 2 || by < 2) {
            return second; // mortar
        }
        const float tone = 0.86f + 0.2f * Noise(column, row, seed);
        // The three highest texel rows of a brick are 6 % lighter, like an edge catching light.
        const float edge = by >= brickH - 3 ? 1.06f : 1.0f;
        return Scale(main, tone * (0.96f + 0.04f * n) * edge);
    }
    case Look::Tiles: {
        const int tiles = 4;
        const int tile = size / tiles;
        const int tx = x % tile, ty = y % tile;
        if (tx < 2 || ty < 2) {
            return second; // grout
        }
        // A glaze pooled darker at the tile's lower edge, a shine at its upper corner.
        const float t = float(ty) / float(tile);
        // For a tile of 32 this is the 8 by 8 corner from 24 to 31, mixed with 12 % white.
        const float shine = (tx > tile - 9 && ty > tile - 9) ? 0.12f : 0.0f;
        const float tone = 0.9f + 0.12f * Noise(x / tile, y / tile, seed);
        return Mix(Scale(main, tone * (0.85f + 0.2f * t)), Color::White(), shine);
    }
    }
    // Every look returns from its case, so this serves only a value outside the enum.
    return main;
}

// The tool mask: the handle red, the ferrule band green near one end, the butt blue at the other.
Color ToolMask(int /*x*/, int y)
{
    // Of the 64 rows, 52 to 63 are the band and 0 to 5 the butt. Each texel has one pure channel,
    // so it belongs to exactly one of a skin's three colours. x plays no part but is required by
    // Picture.
    const float v = (float(y) + 0.5f) / float(MapSize);
    if (v > 0.82f) {
        return {0, 1, 0, 1};
    }
    if (v < 0.1f) {
        return {0, 0, 1, 1};
    }
    return {1, 0, 0, 1};
}

// A round icon: the look inside a disc with a soft dark rim and a top light.
Color Icon(const SkinDef& skin, int x, int y, uint32_t seed)
{
    // Maps the icon to -1..1 on both axes, so r = 1 is the circle touching its sides.
    const float cx = (float(x) + 0.5f) / float(IconSize) * 2.0f - 1.0f;
    const float cy = (float(y) + 0.5f) / float(IconSize) * 2.0f - 1.0f;
    const float r = std::sqrt(cx * cx + cy * cy);
    if (r > 0.92f) {
        // Fades from full at r = 0.92 to nothing at 1: r = 0.96 gives a = 0.5 and an alpha of 0.4.
        // The corners beyond the circle are fully transparent.
        const float a = std::clamp((1.0f - r) / 0.08f, 0.0f, 1.0f);
        return {0.2f, 0.15f, 0.12f, a * 0.8f};
    }
    Color inside;
    if (skin.kind == Instrument) {
        // A handle across the disc: band, handle, butt along its length.
        const float along = (cx + cy) * 0.5f + 0.5f;  // 0..1 from lower left
        // The distance from the rising diagonal; 0.7071 is 1/√2.
        const float across = std::fabs(cx - cy) * 0.7071f;
        if (across > 0.16f) {
            inside = {0.96f, 0.93f, 0.88f, 1.0f};
        } else {
            const Color part = along > 0.78f ? skin.b : (along < 0.16f ? skin.c : skin.a);
            // White and light grey go in, so Surface supplies only the shading and the skin's own
            // part colour is multiplied in below.
            const Color grey = Surface(skin.look, Color::White(), {0.75f, 0.75f, 0.75f, 1}, x, y, IconSize, seed);
            inside = {part.r * grey.r, part.g * grey.g, part.b * grey.b, 1.0f};
            // Darkens towards the sides, down to about 0.81 at the edge of the handle, so it looks
            // round.
            inside = Scale(inside, 1.0f - 1.2f * across);
        }
    } else if (skin.kind == Colour) {
        inside = skin.a;
    } else {
        // Each step moves two texels, so the 96-texel icon shows one and a half repeats of the
        // 128-texel pattern. Wheels use this size here as well, although their textures are 64.
        inside = Surface(skin.look, skin.a, skin.b, x * 2 % BrickSize, y * 2 % BrickSize, BrickSize, seed);
    }
    // Brighter towards the top, since y grows upwards: at r = 0.8 the factor is 1.04 at the top
    // and 0.80 at the bottom.
    const float light = 1.0f + 0.15f * cy - 0.1f * r;
    const float rim = r > 0.84f ? 0.7f : 1.0f;
    return Scale(inside, light * rim);
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", double(value));
    std::string s = text;
    // Drops trailing zeros but keeps one digit after the point: 0.930 becomes 0.93 and 100.000
    // becomes 100.0.
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') {
        s.pop_back();
    }
    return s;
}

std::string ColorJson(Color c)
{
    return "{\"r\": " + Number(c.r) + ", \"g\": " + Number(c.g) + ", \"b\": " + Number(c.b) + ", \"a\": " +
           Number(c.a) + "}";
}

// Nothing is escaped, so names and titles in the tables must not contain quotes or backslashes.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string List(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        // The separator goes before each item but the first, so an empty list comes out as [].
        out += (i ? ", " : "") + Quoted(items[i]);
    }
    return out + "]";
}

// Only tools, stoves and wheels get a picture at this path. Colour skins have just an icon, so
// references to them must use IconPath.
std::string TexturePath(const SkinDef& skin) { return "Pictures/Skins/" + skin.name + ".png"; }
std::string IconPath(const SkinDef& skin) { return "Pictures/Skins/" + skin.name + "_icon.png"; }
constexpr const char* ToolMaskPath = "Pictures/Skins/ToolMask.png";

std::string SkinJson(const SkinDef& skin)
{
    std::string material;
    switch (skin.kind) {
    case Instrument:
        // The tool's texture is grey and its three colours travel as mask colours; all tools share
        // one mask picture.
        material = "{\"shader\": \"MaskedTool\", \"colors\": {\"RedMask_Color\": " + ColorJson(skin.a) +
                   ", \"GreenMask_Color\": " + ColorJson(skin.b) + ", \"BlueMask_Color\": " + ColorJson(skin.c) +
                   "}, \"textures\": {\"AlbedoMap\": " + Quoted(TexturePath(skin)) + ", \"MaskMap\": " +
                   Quoted(ToolMaskPath) + "}}";
        break;
    case Stove:
    case Circle:
        // The texture already has the skin's colours, so the tint stays white.
        material = "{\"shader\": \"Standard\", \"colors\": {\"_Color\": " + ColorJson(Color::White()) +
                   "}, \"textures\": {\"_MainTex\": " + Quoted(TexturePath(skin)) + "}}";
        break;
    case Colour:
        // A colour skin has no material; its value goes into the _color field below, which is
        // white for the other kinds.
        material = "{}";
        break;
    }
    // No texture is made for a colour, so its icon stands in for the full view.
    const std::string fullView = skin.kind == Colour ? IconPath(skin) : TexturePath(skin);
    return "{\n  \"_name\": " + Quoted(skin.title) + ",\n  \"_skin\": " + material + ",\n  \"_previewSprite\": " +
           Quoted(IconPath(skin)) + ",\n  \"_fullViewSprite\": " + Quoted(fullView) + ",\n  \"_skinType\": " +
           std::to_string(int(skin.kind)) + ",\n  \"_purchaseType\": " + std::to_string(int(skin.purchase)) +
           ",\n  \"_color\": " + ColorJson(skin.kind == Colour ? skin.a : Color::White()) + "\n}\n";
}

// The shop room's looks.
struct RoomLevel {
    std::string name;
    std::string picture; // under Pictures/Interior/
    Look look;
    Color a, b;
    std::vector<std::string> props;
};
// A kind's position in Room must match its row in InteriorPrices, and each level needs a price
// there, because BuildAll pairs them by index.
struct RoomKind {
    int type; // UpgradeType
    std::vector<RoomLevel> levels;
};

const std::vector<RoomKind>& Room()
{
    // Levels may share a picture, as the first two wall levels do. It is drawn once from the first
    // of them, so levels that share a name must also agree on look and colours.
    static const std::vector<RoomKind> room = {
        {0, {{"Planks", "Floor_planks", Look::Grain, {0.66f, 0.48f, 0.32f, 1}, {0.52f, 0.36f, 0.24f, 1}, {}},
             {"Tiles", "Floor_tiles", Look::Tiles, {0.82f, 0.50f, 0.36f, 1}, {0.90f, 0.84f, 0.74f, 1}, {}},
             {"Parquet", "Floor_parquet", Look::Stripes, {0.58f, 0.38f, 0.24f, 1}, {0.72f, 0.52f, 0.34f, 1}, {}},
             {"Mosaic", "Floor_mosaic", Look::Speckle, {0.30f, 0.52f, 0.62f, 1}, {0.96f, 0.92f, 0.82f, 1}, {"Rug"}}}},
        {1, {{"Bare", "Wall_plaster", Look::Plain, {0.92f, 0.88f, 0.80f, 1}, {0.86f, 0.80f, 0.72f, 1}, {}},
             {"Shelves", "Wall_plaster", Look::Plain, {0.92f, 0.88f, 0.80f, 1}, {0.86f, 0.80f, 0.72f, 1}, {"Shelf", "Shelf"}},
             {"Plants and vases", "Wall_stripes", Look::Stripes, {0.86f, 0.90f, 0.80f, 1}, {0.94f, 0.95f, 0.90f, 1},
              {"Shelf", "Shelf", "Plant", "Vase", "Vase"}},
             {"Counter and rugs", "Wall_tiles", Look::Tiles, {0.96f, 0.90f, 0.80f, 1}, {0.80f, 0.60f, 0.42f, 1},
              {"Shelf", "Shelf", "Plant", "Vase", "Vase", "Counter", "Rug", "Rug"}}}},
        {2, {{"Plain", "Ceil_plaster", Look::Plain, {0.96f, 0.94f, 0.90f, 1}, {0.90f, 0.88f, 0.84f, 1}, {}},
             {"Beams", "Ceil_beams", Look::Stripes, {0.50f, 0.34f, 0.22f, 1}, {0.94f, 0.92f, 0.88f, 1}, {"Beam", "Beam", "Beam"}},
             {"Lamps", "Ceil_beams", Look::Stripes, {0.50f, 0.34f, 0.22f, 1}, {0.94f, 0.92f, 0.88f, 1},
              {"Beam", "Beam", "Beam", "Lamp", "Lamp"}},
             {"Chandelier", "Ceil_coffered", Look::Tiles, {0.94f, 0.90f, 0.82f, 1}, {0.78f, 0.66f, 0.46f, 1},
              {"Beam", "Beam", "Beam", "Chandelier"}}}},
    };
    return room;
}

// Typical payouts of the progression.
constexpr int CoinsPerStage = 20;
constexpr int DiamondsPerPiece = 15;
// Together with the payout above, a day brings 3 × 15 = 45 diamonds.
constexpr int OrdersPerDay = 3;

int StagesOf(const PlateDesign& design)
{
    // Shaping needs an edge type and a symmetry of at most 8. The result lies between 2 and 4
    // stages, a payment of 40 to 80 coins.
    const bool shaping = design.edgeType != 0 && design.symmetryCount <= 8;
    return 2 + (shaping ? 1 : 0) + (design.paintingIsEnabled ? 1 : 0); // molding and cutting always
}

} // namespace

std::vector<ShopTab> Tabs()
{
    // The price of one opening per tab: colours for a day's first coins, then the tools,
    // the wheel and the stove, the dearest because it is the largest thing in the room.
    const std::pair<int, int> prices[] = {{Colour, 100}, {Instrument, 200}, {Circle, 300}, {Stove, 400}};
    std::vector<ShopTab> tabs;
    // The tabs come out in rising price, and Progression depends on that: the first tab it can
    // afford is the cheapest.
    for (const auto& [kind, price] : prices) {
        ShopTab tab;
        tab.skinType = kind;
        tab.buyPrice = price;
        for (const SkinDef& skin : Skins()) {
            if (skin.kind == kind) {
                tab.skins.push_back(skin.name);
                // Default skins are already owned and rewards are not sold, so both appear in the
                // tab without being buyable. The tool tab shows seven skins and sells four.
                if (skin.purchase == Shop && !IsDefault(skin.name)) {
                    tab.buyable.push_back(skin.name);
                }
            }
        }
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

std::vector<float> PlatePrices()
{
    // Entry n − 1 is the price with n designs owned; a new player owns three, so the
    // first unlock costs entry 2. Entries 0 and 1 only serve a list shorter than that.
    return {100.0f, 150.0f, 200.0f, 260.0f, 320.0f, 380.0f, 440.0f, 500.0f, 560.0f, 620.0f, 680.0f};
}

std::vector<std::vector<int>> InteriorPrices()
{
    // The first floor costs one day of 1-star pieces, so every first day ends with an upgrade.
    return {{15, 80, 160, 0}, {40, 100, 200, 0}, {60, 130, 250, 0}};
}

// Simulates a player who finishes every order and spends as soon as possible. No days, or no
// designs, give an empty result.
std::vector<Day> Progression(int days)
{
    const std::vector<PlateDesign> designs = PlateDesigns();
    std::vector<ShopTab> tabs = Tabs();
    // How many buyable skins of each tab have been opened, which is also the index of the next
    // one.
    std::vector<size_t> opened(tabs.size(), 0);
    const std::vector<float> platePrices = PlatePrices();
    const std::vector<std::vector<int>> interior = InteriorPrices();
    std::vector<int> levels(interior.size(), 0);
    // Indexed by the row in InteriorPrices.
    const char* kindNames[] = {"Floor", "Decor", "Ceil"};
    // Indexed by the Kind value, not by the position in tabs, which are sorted by price.
    const char* tabNames[] = {"tool", "stove", "wheel", "colour"};

    // Each payment is added to both coins and ledger. Skins are paid from coins and designs from
    // the ledger, so neither purchase delays the other. The earned totals never go down.
    int coins = 0, ledger = 0, diamonds = 0, earnedCoins = 0, earnedDiamonds = 0;
    // Three designs are owned at the start, so the first unlock is designs[3] at price entry 2,
    // which is 200.
    size_t plates = 3;
    std::vector<Day> result;
    for (int d = 0; d < days && !designs.empty(); ++d) {
        Day day;
        day.day = d + 1;
        for (int o = 0; o < OrdersPerDay; ++o) {
            // Orders go through the design list in sequence and wrap at its end: day 1 takes
            // indices 0 to 2, day 2 starts at 3. Which designs are owned makes no difference.
            const int pay = CoinsPerStage * StagesOf(designs[size_t(d * OrdersPerDay + o) % designs.size()]);
            coins += pay;
            ledger += pay;
            earnedCoins += pay;
        }
        diamonds += DiamondsPerPiece * OrdersPerDay;
        earnedDiamonds += DiamondsPerPiece * OrdersPerDay;
        // Skins: the cheapest tab with something left, as often as the coins allow.
        for (bool bought = true; bought;) {
            bought = false;
            for (size_t t = 0; t < tabs.size(); ++t) {
                // After each purchase the search restarts at the first tab. With 240 coins and
                // colours left it opens two colours and keeps 40.
                if (opened[t] < tabs[t].buyable.size() && coins >= tabs[t].buyPrice) {
                    coins -= tabs[t].buyPrice;
                    day.bought.push_back(Concat(tabNames[tabs[t].skinType], " ", tabs[t].buyable[opened[t]++]));
                    bought = true;
                    break;
                }
            }
        }
        // Plates, from the ledger.
        while (plates < designs.size()) {
            // Once the list runs out, its last price applies to every further design.
            const int price = int(platePrices[std::min(plates - 1, platePrices.size() - 1)]);
            if (ledger < price) {
                break;
            }
            ledger -= price;
            day.bought.push_back(Concat("design ", designs[plates++].name));
        }
        // Interior: the cheapest next level, as often as the diamonds allow.
        for (bool bought = true; bought;) {
            bought = false;
            int best = -1;
            for (size_t k = 0; k < interior.size(); ++k) {
                // The entry at the current level is the cost of the next one, so the closing 0 of
                // each row is never paid. On day 1, 45 diamonds buy the floor for 15; the
                // remaining 30 do not reach the 40 for decor.
                if (levels[k] + 1 < int(interior[k].size()) && diamonds >= interior[k][size_t(levels[k])] &&
                    (best < 0 || interior[k][size_t(levels[k])] < interior[size_t(best)][size_t(levels[size_t(best)])])) {
                    best = int(k);
                }
            }
            if (best >= 0) {
                // Pay before raising the level: the level is the index of the price.
                diamonds -= interior[size_t(best)][size_t(levels[size_t(best)])];
                ++levels[size_t(best)];
                day.bought.push_back(Concat(kindNames[best], " level ", levels[size_t(best)]));
                bought = true;
            }
        }
        // Totals since day 1, regardless of spending, not the day's income or what is left.
        day.coins = earnedCoins;
        day.diamonds = earnedDiamonds;
        result.push_back(std::move(day));
    }
    return result;
}

std::string ProgressionTable(int days)
{
    std::ostringstream out;
    out << "| day | coins earned | diamonds earned | bought that day |\n| --- | --- | --- | --- |\n";
    for (const Day& day : Progression(days)) {
        // Stays empty on a day without purchases, which leaves an empty cell.
        std::string bought;
        for (const std::string& b : day.bought) {
            bought += (bought.empty() ? "" : ", ") + b;
        }
        out << "| " << day.day << " | " << day.coins << " | " << day.diamonds << " | " << bought << " |\n";
    }
    return out.str();
}

// Puts the data files first, then the pictures. Everything stays in memory; nothing is written to
// disk here.
std::vector<File> BuildAll()
{
    std::vector<File> files;
    // Adds a text file, which has no pixels and is therefore not for EncodePng.
    auto text = [&](std::string path, std::string body) {
        File file;
        file.path = std::move(path);
        file.text = std::move(body);
        files.push_back(std::move(file));
    };
    std::vector<std::string> all;
    for (const SkinDef& skin : Skins()) {
        text("Data/Skins/" + skin.name + ".json", SkinJson(skin));
        all.push_back(skin.name);
    }
    text("Data/SkinLists/Skins.json", "{\n  \"_skins\": " + List(all) + ",\n  \"_defaultSkins\": " +
                                          List({std::begin(DefaultSkinNames), std::end(DefaultSkinNames)}) + "\n}\n");
    std::string tabs = "{\n  \"_tabs\": [";
    bool first = true;
    for (const ShopTab& tab : Tabs()) {
        // The comma is written before each entry but the first, because JSON allows none after the
        // last. Only the full skin list is stored; the buyable list serves the simulation.
        tabs += std::string(first ? "" : ",") + "\n    {\"_tabType\": " + std::to_string(tab.skinType) +
                ", \"_buyPrice\": " + std::to_string(tab.buyPrice) + ", \"_skinItems\": " + List(tab.skins) + "}";
        first = false;
    }
    text("Data/SkinShop/Tabs.json", tabs + "\n  ]\n}\n");
    std::string gifts = "{\n  \"_skins\": [";
    first = true;
    for (const char* gift : GiftNames) {
        gifts += std::string(first ? "" : ",") + "\n    {\"_skinItem\": " + Quoted(gift) + ", \"_perPlateMultiplier\": 0.0}";
        first = false;
    }
    text("Data/Gifts/Gifts.json", gifts + "\n  ]\n}\n");
    std::string prices = "{\"floats\": [";
    first = true;
    for (float p : PlatePrices()) {
        prices += std::string(first ? "" : ", ") + Number(p);
        first = false;
    }
    text("Data/FloatLists/PlatePrices.json", prices + "]}\n");
    std::string room = "{\n  \"_kinds\": [";
    const std::vector<std::vector<int>> interiorPrices = InteriorPrices();
    // k and l index the room table and the prices side by side, so a level added to one needs an
    // entry in the other.
    for (size_t k = 0; k < Room().size(); ++k) {
        const RoomKind& kind = Room()[k];
        room += std::string(k ? "," : "") + "\n    {\"type\": " + std::to_string(kind.type) + ", \"levels\": [";
        for (size_t l = 0; l < kind.levels.size(); ++l) {
            const RoomLevel& level = kind.levels[l];
            room += std::string(l ? "," : "") + "\n      {\"name\": " + Quoted(level.name) + ", \"price\": " +
                    std::to_string(interiorPrices[k][l]) + ", \"pictures\": " +
                    List({"Pictures/Interior/" + level.picture + ".png"}) + ", \"props\": " + List(level.props) + "}";
        }
        room += "\n    ]}";
    }
    text("Data/Interior/ShopRoom.json", room + "\n  ]\n}\n");

    // Pictures
    files.push_back(Picture(ToolMaskPath, MapSize, MapSize, ToolMask));
    for (const SkinDef& skin : Skins()) {
        // Texture and icon share the skin's seed.
        const uint32_t seed = Seed(skin.name);
        if (skin.kind == Instrument) {
            // Drawn from white and light grey, because the tool's colours come from its material.
            // The lambda's references hold, since Picture finishes with it before returning.
            files.push_back(Picture(TexturePath(skin), MapSize, MapSize, [&](int x, int y) {
                return Surface(skin.look, Color::White(), {0.72f, 0.72f, 0.72f, 1}, x, y, MapSize, seed);
            }));
        } else if (skin.kind != Colour) {
            // Stoves need the larger size for their bricks and tiles; wheels use 64.
            const int size = skin.kind == Stove ? BrickSize : MapSize;
            files.push_back(Picture(TexturePath(skin), size, size,
                                    [&](int x, int y) { return Surface(skin.look, skin.a, skin.b, x, y, size, seed); }));
        }
        // Every kind gets an icon, colours included.
        files.push_back(Picture(IconPath(skin), IconSize, IconSize, [&](int x, int y) { return Icon(skin, x, y, seed); }));
    }
    std::map<std::string, const RoomLevel*> roomPictures;
    for (const RoomKind& kind : Room()) {
        for (const RoomLevel& level : kind.levels) {
            // emplace keeps the first entry for a name, so a shared picture is made once. The
            // pointers refer to the static room table and stay valid.
            roomPictures.emplace(level.picture, &level);
        }
    }
    for (const auto& [name, level] : roomPictures) {
        // Seeded by the picture's name rather than the level's, in keeping with one picture
        // serving several levels.
        const uint32_t seed = Seed(name);
        files.push_back(Picture("Pictures/Interior/" + name + ".png", BrickSize, BrickSize, [&, level](int x, int y) {
            return Surface(level->look, level->a, level->b, x, y, BrickSize, seed);
        }));
    }
    return files;
}

// The pixel count must equal width times height, which Picture ensures.
std::vector<uint8_t> EncodePng(const File& picture) { return PngCodec::Encode(picture.width, picture.height, picture.pixels); }

// Holds every folder that occurs in BuildAll's paths; a file placed in a new folder needs an entry
// here too.
std::vector<std::string> Folders()
{
    return {"Data/Skins", "Data/SkinLists", "Data/SkinShop", "Data/Gifts", "Data/FloatLists", "Data/Interior",
            "Pictures/Skins", "Pictures/Interior"};
}

} // namespace voralind::StoreContent
