// StartScene: scene 0 until the store is built, a plain start screen. When it is created
// it books the order that came back from the workshop (one more finished order, the
// place in "dayInfo.json" one further, its coins paid to the player and the plate
// unlock ledger), sets up the next one as MegaGameData's PlateInfo
// and names it on screen with its picture, if the plate was finished before; Start
// opens the workshop with it.
//
// The designs are every crafting object, by asset name, as one long day: taken in turn,
// from the start again after the last. The place survives restarts in "dayInfo.json",
// the file the store's day list will keep it in.
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"
#include "progress/CraftingPlateInfo.h"
#include "progress/DayInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace voralind {

class CraftingObjectSO;
class Engine;

class StartScene : public Component {
public:
    // The designs taken in turn: every crafting object, sorted by asset name.
    static std::vector<const CraftingObjectSO*> Designs();
    // The design at the player's place; null when there is no design at all.
    static const CraftingObjectSO* DesignAt(const DayInfo& place);
    // Every order crafts this design instead of the one in turn (null: in turn again).
    static void SetDesignOverride(const CraftingObjectSO* design) { _designOverride = design; }

    // Orders
    // Sets up the order at the player's place (3 stars, no coins, Started) as PlateInfo.
    void SetNextPlate();
    // The order Start crafts; null when there is no design.
    const std::shared_ptr<CraftingPlateInfo>& Order() const { return _order; }
    // The order that came back from the workshop and was booked here; null on a first start.
    const std::shared_ptr<CraftingPlateInfo>& FinishedOrder() const { return _plateInfo; }
    const DayInfo& Place() const { return _dayInfo; }

    // Opens the workshop with the order (once; later taps do nothing).
    void OnStartClick();

    // Authored references
    void SetNameText(Text* text) { _nameText = text; }
    void SetDetailsText(Text* text) { _detailsText = text; }
    void SetPlaceText(Text* text) { _placeText = text; }
    void SetLastOrderText(Text* text) { _lastOrderText = text; }
    // The photo frame holds the picture; the clay frame holds the disc.
    void SetPicture(SceneObject* frame, Image* picture) { _photoFrame = frame, _picture = picture; }
    void SetClayDisc(SceneObject* frame, Image* disc) { _clayFrame = frame, _clayDisc = disc; }
    void SetStartButton(Button* button) { _startButton = button; }

protected:
    void Awake() override;

private:
    void BookFinishedOrder();
    void ShowOrder();

    static inline const CraftingObjectSO* _designOverride = nullptr;

    DayInfo _dayInfo;
    std::shared_ptr<CraftingPlateInfo> _plateInfo; // the order that was being crafted when the scene started
    std::shared_ptr<CraftingPlateInfo> _order;
    bool _starting = false;

    Ref<Text> _nameText;
    Ref<Text> _detailsText;
    Ref<Text> _placeText;
    Ref<Text> _lastOrderText;
    Ref<SceneObject> _photoFrame;
    Ref<Image> _picture;   // the plate's own picture from its last finish
    Ref<SceneObject> _clayFrame;
    Ref<Image> _clayDisc;  // shown instead, in the design's clay colour, when there is none
    Ref<Button> _startButton;
};

// Builds scene 0: the camera, the start-up loader, the canvas with the order card and
// the Start button, and the StartScene component wired to them.
void BuildStartScene(Engine& engine);

} // namespace voralind
