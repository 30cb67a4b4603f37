// InstrumentItemSO: a knife, brush or stamp (a store item). Names the picture stamped
// into the plate, the object the player drags, and its menu pictures; says how far
// apart and how large its stamps are and whether it draws every frame of a stroke.
//
// Authored as assets/Data/Instruments/<Name>.json; pictures and the template are
// resource paths ("Brushes/Round.png", "Instruments/Brush.tmpl"), loaded on first use.
// An empty path means none.
#pragma once

#include "data/InstrumentItemType.h"
#include "data/StoreItemSO.h"
#include "platform/Core.h"
#include "platform/Render.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace voralind {

class InstrumentItemSO : public StoreItemSO {
public:
    static constexpr std::string_view AssetFolder = "Instruments";

    // Pictures and template (null when none is authored or the path names nothing)
    TexturePtr BrushTexture() const;
    TemplatePtr ToolTemplate() const;
    SpritePtr TrailTexture() const;
    SpritePtr TrailMenu() const;
    SpritePtr ToolView() const;

    // Stamping
    float Spacing() const { return _spacing; }      // world units between stamps
    int32_t BrushSize() const { return _brushSize; } // stamp size in texture pixels
    InstrumentItemType ItemType() const { return _itemType; }
    bool DrawManyTimes() const { return _drawManyTimes; } // every frame (true) or once per touch

    // Authoring (tools and tests): set values directly instead of from a file.
    void SetBrushTexture(TexturePtr texture) { _brushTextureLoaded = std::move(texture); _brushLoaded = true; }
    void SetToolTemplate(TemplatePtr tmpl) { _toolTemplateLoaded = std::move(tmpl); _templateLoaded = true; }
    void SetToolView(SpritePtr sprite) { _toolViewLoaded = std::move(sprite); _toolViewDone = true; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetBrushSize(int32_t size) { _brushSize = size; }
    void SetItemType(InstrumentItemType type) { _itemType = type; }
    void SetDrawManyTimes(bool many) { _drawManyTimes = many; }
    void SetItemName(std::string name) { _name = std::move(name); }

    static constexpr auto Fields()
    {
        return std::tuple{Json::Field{"_name", &InstrumentItemSO::_name},
                          Json::Field{"_brushTexture", &InstrumentItemSO::_brushTexture},
                          Json::Field{"_toolTemplate", &InstrumentItemSO::_toolTemplate},
                          Json::Field{"_trailTexture", &InstrumentItemSO::_trailTexture},
                          Json::Field{"_trailMenu", &InstrumentItemSO::_trailMenu},
                          Json::Field{"_toolView", &InstrumentItemSO::_toolView},
                          Json::Field{"_spacing", &InstrumentItemSO::_spacing},
                          Json::Field{"_brushSize", &InstrumentItemSO::_brushSize},
                          Json::Field{"_itemType", &InstrumentItemSO::_itemType},
                          Json::Field{"_drawManyTimes", &InstrumentItemSO::_drawManyTimes}};
    }

private:
    static SpritePtr LoadSpriteOnce(const std::string& path, SpritePtr& cache, bool& done);

    std::string _brushTexture; // picture path
    std::string _toolTemplate; // template path, with or without ".tmpl"
    std::string _trailTexture;
    std::string _trailMenu;
    std::string _toolView;
    float _spacing = 0.005f;
    int32_t _brushSize = 60;
    InstrumentItemType _itemType = InstrumentItemType::TOOL;
    bool _drawManyTimes = true;

    // Loaded on first use.
    mutable TexturePtr _brushTextureLoaded;
    mutable TemplatePtr _toolTemplateLoaded;
    mutable SpritePtr _trailTextureLoaded;
    mutable SpritePtr _trailMenuLoaded;
    mutable SpritePtr _toolViewLoaded;
    mutable bool _brushLoaded = false;
    mutable bool _templateLoaded = false;
    mutable bool _trailTextureDone = false;
    mutable bool _trailMenuDone = false;
    mutable bool _toolViewDone = false;
};

} // namespace voralind
