#include "tools/patterns/PlateDesign.h"

namespace voralind {
namespace {

enum Rim { NONE = 0, STUPID = 1, WAVY = 2, ROUND = 3 };
enum PaletteIndex { FIRST = 0, SECOND = 1, THIRD = 2 };

constexpr const char* Knife = "Tool_default";
constexpr const char* Round = "Brush_round";
constexpr const char* Hard = "Brush_hard";
constexpr const char* Dry = "Brush_dry";
constexpr const char* Flower = "Stamp_round";
constexpr const char* Star = "Stamp_star";
constexpr const char* Leaf = "Stamp_leaf";
constexpr const char* Heart = "Stamp_heart";
constexpr const char* DotRing = "Stamp_dotring";

PlateDesign Begin(const char* name, int rim, int symmetry, Color clay, const char* palette, bool painted = true)
{
    PlateDesign d;
    d.name = name;
    d.edgeType = rim;
    d.symmetryCount = symmetry;
    d.fillColor = clay;
    d.palette = palette;
    d.paintingIsEnabled = painted;
    d.relief = SectorSketch(symmetry);
    d.colour = SectorSketch(symmetry);
    return d;
}

// Plain six-fold: cut arcs and spokes; a blue band, filled petals, flowers between them.
PlateDesign Plate00()
{
    PlateDesign d = Begin("Plate_00", NONE, 6, {0.93f, 0.80f, 0.70f, 0.0f}, "Palette_default");
    SectorSketch& r = d.relief;
    r.Line("Rim arc", r.Arc(0.335f, -0.42f, 0.42f), Knife);
    r.Line("Spoke", r.Spoke(0.0f, 0.12f, 0.26f, 0.015f), Knife);
    SectorSketch& c = d.colour;
    c.Line("Outer band", c.Arc(0.40f, -0.4f, 0.4f), Round, FIRST);
    c.Outline("Petal", c.Petal({0.0f, 0.21f}, 0.1f, 0.085f), Round, SECOND);
    c.Stamp("Flower", {-0.375f, 0.157f}, Flower, THIRD);
    return d;
}

// Wavy six-fold: a cut wave and rings; a red band, yellow filled rings, dots and hearts.
PlateDesign Plate01()
{
    PlateDesign d = Begin("Plate_01", WAVY, 6, {0.93f, 0.80f, 0.70f, 0.0f}, "Palette_default");
    SectorSketch& r = d.relief;
    r.Line("Wave", r.Wave(0.30f, 0.012f, -0.5f, 0.5f, 2.0f), Knife);
    r.Line("Ring", r.Circle({0.0f, 0.16f}, 0.045f), Knife);
    SectorSketch& c = d.colour;
    c.Line("Band", c.Arc(0.385f, -0.5f, 0.5f), Round, SECOND);
    c.Outline("Inner", c.Circle({0.0f, 0.16f}, 0.035f), Round, THIRD);
    c.Stamp("Dots", {0.5f, 0.23f}, DotRing, FIRST);
    c.Stamp("Heart", {0.0f, 0.3f}, Heart, SECOND);
    return d;
}

// Notched four-fold clover: four green leaves with their veins cut, a yellow wave at the rim.
PlateDesign Plate02()
{
    PlateDesign d = Begin("Plate_02", STUPID, 4, {0.96f, 0.91f, 0.80f, 0.0f}, "Palette_meadow");
    SectorSketch& r = d.relief;
    r.Line("Ring", r.Arc(0.31f, -0.5f, 0.5f), Knife);
    r.Line("Vein", r.Spoke(0.0f, 0.08f, 0.26f, 0.012f), Knife);
    r.Line("Between", r.Spoke(0.5f, 0.12f, 0.25f), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Leaf", c.Petal({0.0f, 0.17f}, 0.2f, 0.12f), Round, FIRST);
    c.Line("Rim wave", c.Wave(0.35f, 0.012f, -0.5f, 0.5f, 3.0f), Hard, SECOND);
    c.Stamp("Poppy", {0.5f, 0.2f}, Flower, THIRD);
    c.Stamp("Dots", {0.0f, 0.31f}, DotRing, SECOND);
    return d;
}

// Scalloped five-fold shells on pale porcelain: blue drops, a teal wave, stars.
PlateDesign Plate03()
{
    PlateDesign d = Begin("Plate_03", ROUND, 5, {0.88f, 0.90f, 0.93f, 0.0f}, "Palette_sea");
    SectorSketch& r = d.relief;
    r.Line("Scallop", r.Wave(0.33f, 0.015f, -0.5f, 0.5f, 1.0f), Knife);
    r.Line("Spiral", r.Through({{-0.45f, 0.08f}, {-0.15f, 0.13f}, {0.15f, 0.17f}, {0.45f, 0.2f}}), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Shell", c.Drop({0.0f, 0.23f}, 0.15f, 0.10f), Round, FIRST);
    c.Line("Wave", c.Wave(0.375f, 0.01f, -0.5f, 0.5f, 2.0f), Round, SECOND);
    c.Stamp("Star", {0.5f, 0.29f}, Star, SECOND);
    c.Stamp("Pearl", {0.5f, 0.13f}, DotRing, FIRST);
    return d;
}

// Wavy eight-fold sun, cut only: rays, a wave and rings in terracotta.
PlateDesign Plate04()
{
    PlateDesign d = Begin("Plate_04", WAVY, 8, {0.90f, 0.70f, 0.56f, 0.0f}, "Palette_spice", false);
    SectorSketch& r = d.relief;
    r.Line("Ring", r.Arc(0.34f, -0.5f, 0.5f), Knife);
    r.Line("Ray", r.Spoke(0.0f, 0.12f, 0.31f), Knife);
    r.Line("Wave", r.Wave(0.22f, 0.02f, -0.5f, 0.5f, 1.0f), Knife);
    r.Line("Core", r.Arc(0.09f, -0.5f, 0.5f), Knife);
    SectorSketch& c = d.colour;
    c.Line("Band", c.Arc(0.38f, -0.5f, 0.5f), Round, FIRST);
    c.Outline("Ray", c.Petal({0.0f, 0.22f}, 0.16f, 0.06f), Round, THIRD);
    c.Stamp("Star", {0.5f, 0.3f}, Star, SECOND);
    return d;
}

// Scalloped seven-fold berry wreath: a cut vine, purple berries, green leaves.
PlateDesign Plate05()
{
    PlateDesign d = Begin("Plate_05", ROUND, 7, {0.95f, 0.87f, 0.83f, 0.0f}, "Palette_berry");
    SectorSketch& r = d.relief;
    r.Line("Vine", r.Wave(0.27f, 0.025f, -0.5f, 0.5f, 1.0f), Knife);
    r.Line("Inner ring", r.Arc(0.13f, -0.5f, 0.5f), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Berry", c.Circle({0.25f, 0.21f}, 0.048f), Round, FIRST);
    c.Stamp("Leaf", {-0.2f, 0.32f}, Leaf, SECOND);
    c.Line("Rim line", c.Arc(0.385f, -0.5f, 0.5f), Hard, THIRD);
    c.Stamp("Heart", {0.0f, 0.085f}, Heart, THIRD);
    return d;
}

// Plain nine-fold night sky: a yellow star burst, a dark band, stars and dots.
PlateDesign Plate06()
{
    PlateDesign d = Begin("Plate_06", NONE, 9, {0.92f, 0.88f, 0.80f, 0.0f}, "Palette_night");
    SectorSketch& r = d.relief;
    r.Line("Ring", r.Arc(0.36f, -0.5f, 0.5f), Knife);
    r.Line("Zigzag", r.Wave(0.26f, 0.03f, -0.5f, 0.5f, 1.0f), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Ray", c.Petal({0.0f, 0.15f}, 0.15f, 0.055f), Round, SECOND);
    c.Line("Band", c.Arc(0.395f, -0.5f, 0.5f), Round, FIRST);
    c.Stamp("Star", {0.5f, 0.3f}, Star, SECOND);
    c.Stamp("Dots", {0.0f, 0.32f}, DotRing, THIRD);
    return d;
}

// Notched eight-fold tulips: red cups on dark stems, yellow leaves and dots.
PlateDesign Plate07()
{
    PlateDesign d = Begin("Plate_07", STUPID, 8, {0.97f, 0.93f, 0.85f, 0.0f}, "Palette_spice");
    SectorSketch& r = d.relief;
    r.Line("Ring", r.Arc(0.33f, -0.5f, 0.5f), Knife);
    r.Line("Core", r.Arc(0.08f, -0.5f, 0.5f), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Tulip", c.Drop({0.0f, 0.25f}, 0.11f, 0.075f), Round, FIRST);
    c.Line("Stem", c.Spoke(0.0f, 0.1f, 0.19f, 0.01f), Hard, SECOND);
    c.Stamp("Leaf", {0.5f, 0.17f}, Leaf, THIRD);
    c.Stamp("Dots", {0.5f, 0.3f}, DotRing, THIRD);
    return d;
}

// Plain ten-fold whirl, cut only: a spiral of grooves and a waved ring.
PlateDesign Plate08()
{
    PlateDesign d = Begin("Plate_08", NONE, 10, {0.84f, 0.82f, 0.78f, 0.0f}, "Palette_sea", false);
    SectorSketch& r = d.relief;
    r.Line("Spiral", r.Through({{-0.5f, 0.07f}, {-0.2f, 0.14f}, {0.1f, 0.21f}, {0.4f, 0.29f}}), Knife);
    r.Line("Outer ring", r.Wave(0.355f, 0.012f, -0.5f, 0.5f, 1.0f), Knife);
    r.Line("Inner ring", r.Arc(0.05f, -0.5f, 0.5f), Knife);
    SectorSketch& c = d.colour;
    c.Line("Band", c.Arc(0.39f, -0.5f, 0.5f), Round, FIRST);
    c.Outline("Drop", c.Drop({0.0f, 0.2f}, 0.12f, 0.07f, 30.0f), Round, SECOND);
    c.Stamp("Dots", {0.5f, 0.3f}, DotRing, THIRD);
    return d;
}

// Scalloped four-fold hearts: red leaves with a dry blue band and hearts at the rim.
PlateDesign Plate09()
{
    PlateDesign d = Begin("Plate_09", ROUND, 4, {0.96f, 0.89f, 0.86f, 0.0f}, "Palette_default");
    SectorSketch& r = d.relief;
    r.Line("Scallops", r.Wave(0.32f, 0.02f, -0.5f, 0.5f, 1.0f), Knife);
    r.Line("Cross", r.Spoke(0.5f, 0.06f, 0.22f), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Petal", c.Petal({0.0f, 0.19f}, 0.19f, 0.13f), Round, SECOND);
    c.Line("Dry band", c.Arc(0.39f, -0.5f, 0.5f), Dry, FIRST);
    c.Stamp("Heart", {0.5f, 0.265f}, Heart, SECOND); // inside the scallop, past the cross
    c.Stamp("Centre", {0.0f, 0.07f}, Flower, THIRD);
    c.Stamp("Star", {0.5f, 0.19f}, Star, THIRD);
    return d;
}

// Plain twelve-fold daisy: white petals on a blue ground ring, teal dots.
PlateDesign Plate10()
{
    PlateDesign d = Begin("Plate_10", NONE, 12, {0.93f, 0.86f, 0.76f, 0.0f}, "Palette_sea");
    SectorSketch& r = d.relief;
    r.Line("Ring", r.Arc(0.39f, -0.5f, 0.5f), Knife);
    r.Line("Inner ring", r.Arc(0.075f, -0.5f, 0.5f), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Petal", c.Petal({0.0f, 0.18f}, 0.17f, 0.06f), Round, FIRST);
    c.Line("Band", c.Arc(0.34f, -0.5f, 0.5f), Round, FIRST);
    c.Stamp("Dots", {0.5f, 0.3f}, DotRing, SECOND);
    return d;
}

// Wavy five-fold sunflower: big yellow petals round a red ring, stars and dots between.
PlateDesign Plate11()
{
    PlateDesign d = Begin("Plate_11", WAVY, 5, {0.93f, 0.84f, 0.74f, 0.0f}, "Palette_spice");
    SectorSketch& r = d.relief;
    r.Line("Wave", r.Wave(0.335f, 0.012f, -0.5f, 0.5f, 2.0f), Knife);
    r.Line("Spoke", r.Spoke(0.5f, 0.12f, 0.27f), Knife);
    SectorSketch& c = d.colour;
    c.Outline("Petal", c.Petal({0.0f, 0.2f}, 0.2f, 0.13f), Round, THIRD);
    c.Line("Ring", c.Arc(0.1f, -0.5f, 0.5f), Round, FIRST);
    c.Stamp("Star", {0.5f, 0.285f}, Star, FIRST); // between the petal tips, inside the cut wave
    c.Stamp("Seeds", {0.5f, 0.2f}, DotRing, SECOND);
    c.Stamp("Heart", {0.0f, 0.35f}, Heart, FIRST);
    return d;
}

} // namespace

std::string PlateDesign::Number() const
{
    const size_t underscore = name.rfind('_');
    return underscore == std::string::npos ? name : name.substr(underscore + 1);
}

std::vector<PlateDesign> PlateDesigns()
{
    return {Plate00(), Plate01(), Plate02(), Plate03(), Plate04(), Plate05(),
            Plate06(), Plate07(), Plate08(), Plate09(), Plate10(), Plate11()};
}

} // namespace voralind
