/*
 * Lays out swatches as children of the strip, base colours first and unlocked ones after, and
 * scrolls them by changing the strip's local x. Start records the resting x as the right end, and
 * each build derives the left end from the number of colours. A press begins a drag, Update
 * follows the pointer while it lasts, and the release may start a spring back to an end. Every
 * build finishes by selecting the first swatch, which also sends its colour to the painter.
 */
#include "surface/ColorsSlider.h"

#include "platform/Core.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "progress/SkinItemSO.h"
#include "progress/SkinSystem.h"
#include "surface/PaintingCameraGod.h"
#include "ui/HideChild.h"

#include <algorithm>
#include <cmath>

namespace voralind {

void ColorsSlider::SetCameraGod(PaintingCameraGod* painter) { _cameraGod = painter; }

float ColorsSlider::StripX() const { return GameObject().GetTransform().LocalPosition().x; }

void ColorsSlider::SetStripX(float x)
{
    Transform& transform = GameObject().GetTransform();
    Vector3 p = transform.LocalPosition();
    p.x = x;
    transform.SetLocalPosition(p);
}

void ColorsSlider::Start()
{
    _started = true;
    // Has to be read before anything moves the strip: both scroll limits and the reset in
    // SetPalette rest on it.
    _rightPos = StripX();
    if (_unlockedFromSkins) {
        if (const SkinSystem* skins = SkinSystem::Instance()) {
            // The owned skins replace whatever SetUnlockedColors supplied.
            _unlockedColors.clear();
            for (const SkinItemSO* skin : skins->GetUnlockedSkinsOfType(SkinType::Color)) {
                _unlockedColors.push_back(skin->PaintColor());
            }
        } else {
            Log::Warning("painting", "No skin system in the scene: the colour strip shows no colour skins");
        }
    }
    BuildSwatches();
}

void ColorsSlider::SetPalette(std::vector<Color> colors)
{
    _colors = std::move(colors);
    if (!_started) {
        return; // Start builds them
    }
    // A spring still running would pull the strip away from its reset position. Once stopped it
    // cannot clear its own timer, so that is done here.
    StopRoutine(_spring);
    _lerpTimePassed = 0.0f;
    _drag = false;
    _multiplier = 1.0f;
    DestroySwatches();
    SetStripX(_rightPos);
    BuildSwatches();
}

void ColorsSlider::DestroySwatches()
{
    for (const Ref<SceneObject>& swatch : _swatches) {
        // Out of sight at once, gone at the end of the frame (a press may still name it).
        if (SceneObject* s = swatch.Get()) {
            s->SetActive(false);
            Destroy(s);
        }
    }
    _swatches.clear();
}

void ColorsSlider::BuildSwatches()
{
    _allColors = _colors;
    _allColors.insert(_allColors.end(), _unlockedColors.begin(), _unlockedColors.end());
    // The listeners hold a Ref instead of a bare pointer, so an event that arrives after the strip
    // is gone does nothing.
    const Ref<ColorsSlider> self(this);
    for (size_t i = 0; i < _allColors.size() && _colorTemplate; ++i) {
        SceneObject* swatch = _colorTemplate->Instantiate(&GameObject().GetTransform());
        if (!swatch) {
            continue;
        }
        // Swatches are laid out from the strip's own origin, so they move with it.
        swatch->GetTransform().SetLocalPosition(Vector3(_deltaX * float(i), 0.0f, 0.0f));
        if (auto* image = swatch->GetComponent<Image>()) {
            Color c = _allColors[i];
            c.a = 1.0f;
            image->SetColor(c);
        }
        const int index = int(i);
        if (auto* button = swatch->GetComponent<Button>()) {
            button->OnClick.Add([self, index] {
                if (ColorsSlider* s = self.Get()) {
                    s->Select(index);
                }
            });
        }
        if (auto* trigger = swatch->GetComponent<EventTrigger>()) {
            trigger->AddListener(EventTriggerType::PointerDown, [self](const PointerEventData&) {
                if (ColorsSlider* s = self.Get()) {
                    s->PointerDownUI();
                }
            });
            trigger->AddListener(EventTriggerType::PointerUp, [self](const PointerEventData&) {
                if (ColorsSlider* s = self.Get()) {
                    s->PointerUpUI();
                }
            });
        }
        _swatches.emplace_back(swatch);
    }
    // Counting at least five makes both ends equal for a short strip. With eight colours 0.15
    // apart the left end lies 3 * 0.15 = 0.45 below the right one.
    const int count = std::clamp(int(_allColors.size()), VisibleCount, 1000);
    _leftPos = _rightPos - _deltaX * float(count - VisibleCount);
    if (!_swatches.empty()) {
        Select(0);
    }
}

void ColorsSlider::Select(int index)
{
    if (index < 0 || index >= int(_swatches.size()) || !_swatches[size_t(index)]) {
        return;
    }
    SceneObject* chosen = _swatches[size_t(index)].Get();
    const Image* image = chosen->GetComponent<Image>();
    // The swatch's displayed colour wins; the list serves only a swatch without an image.
    Color color = image ? image->Color() : _allColors[size_t(index)];
    // All marks are cleared first, so the previous choice need not be remembered.
    for (const Ref<SceneObject>& swatch : _swatches) {
        if (SceneObject* s = swatch.Get()) {
            if (auto* mark = s->GetComponent<HideChild>()) {
                mark->SetVisible(false);
            }
        }
    }
    color.a = 1.0f;
    if (PaintingCameraGod* painter = _cameraGod.Get()) {
        painter->SetBrushColor(color);
    }
    if (auto* mark = chosen->GetComponent<HideChild>()) {
        mark->SetVisible(true);
    }
}

void ColorsSlider::PointerDownUI()
{
    _multiplier = 1.0f;
    _drag = true;
    // Equal positions make the first movement zero, so the strip does not jump to the pointer.
    _pos = _prevPos = Input::MousePosition().x / PointerScale;
}

void ColorsSlider::Update()
{
    if (!_drag) {
        return;
    }
    _pos = Input::MousePosition().x / PointerScale;
    // With no resistance 200 pixels move the strip 0.1 units; at a multiplier of 2 they move it
    // 0.05.
    const float a = (_pos - _prevPos) / _multiplier;
    SetStripX(StripX() + a);
    const float x = StripX();
    const bool nextLeavesRange = a + x <= _leftPos || a + x >= _rightPos;
    const bool goesFurtherOut = (a < 0.0f && x < _leftPos) || (a > 0.0f && x > _rightPos);
    if (nextLeavesRange && goesFurtherOut) {
        // Grows only while the strip is past an end and still being pushed outward. A step of 0.02
        // out there raises it from 1 to 3, so the same pointer movement then counts for a third.
        // It does not shrink again until the release or the next press.
        _multiplier += std::fabs(100.0f * a);
    }
    _prevPos = _pos;
}

void ColorsSlider::PointerUpUI()
{
    // A multiplier above 1 means the drag pushed past an end; otherwise the strip stays where it
    // was let go.
    if (_multiplier > 1.0f) {
        const float target = StripX() < _leftPos ? _leftPos : _rightPos;
        StopRoutine(_spring);
        _spring = StartRoutine(SpringBack(target));
    }
    _drag = false;
    _multiplier = 1.0f;
}

Routine ColorsSlider::SpringBack(float target)
{
    _lerpStart = StripX();
    while (_lerpTimePassed < _lerpTime) {
        _lerpTimePassed += Time::DeltaTime();
        // Interpolates from the fixed starting x, not the current one, so the strip moves at an
        // even pace.
        SetStripX(Mathf::Lerp(_lerpStart, target, _lerpTimePassed / _lerpTime));
        co_await NextFrame();
    }
    // Left at its final value, the timer would make the next spring skip its loop and leave the
    // strip out of place.
    _lerpTimePassed = 0.0f;
}

} // namespace voralind
