// DrawPatternGame: the tracing game of the cutting and the painting stage. It walks the
// patterns of a template in order, shows a marker at each point of the current one,
// passes points as the stroke reaches them (in any order), fills the stage's progress
// bar, completes a pattern by itself once all its points are passed, offers undo of
// the last stroke, and ends the stage after the last pattern.
//
// States: idle (no template, or past its end) -> tracing pattern i (CanLoad, markers
// shown) -> completing pattern i (!CanLoad: passing, undo and the stage end are
// blocked) -> tracing i + 1 ... -> ended (template hidden, GameManager advanced).
//
// Index: lifecycle; the template; passing and snapping (IDrawPatternGameController);
// undo and the stage end; hint timer; properties.
#pragma once

#include "crafting/SimpleProgressBarUI.h"
#include "platform/Core.h"
#include "platform/Particles.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "surface/Hint.h"
#include "surface/IDrawPatternGameController.h"
#include "surface/PaintingCameraGod.h"
#include "surface/PatternWorker.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace voralind {

class DrawPatternGame : public Component, public IDrawPatternGameController {
public:
    static constexpr float CompleteDelaySeconds = 0.3f;
    static constexpr float DrawPauseSeconds = 0.3f;
    static constexpr float PitchStep = 0.15f;
    static constexpr float EndInset = 0.03f;       // open curves' end markers sit this far in
    static constexpr float StampSnapDistance = 0.3f;
    static constexpr float StampPreviewScale = 0.178f;
    static constexpr float VfxSeconds = 3.0f;

    // The template
    // Starts tracing holder from its first pattern (null: idle).
    void SetPatternHolder(voralind::PatternHolder* holder);
    // Shows or hides the template; hiding also destroys the markers.
    void PatternHolderSetVisibility(bool isVisible);

    // IDrawPatternGameController
    void LoadNext() override;
    void AfterFillComplete() override;
    voralind::PatternType GetCurrentPatternType() const override;
    Vector3 GetPoint(Vector3 hitpoint) const override;
    void MarkPassedSphere(Vector3 hitpoint, float radius) override;
    voralind::PatternHolder* PatternHolder() const override { return _patternHolder.Get(); }
    int CurrentIndex() const override { return _currentIndex; }

    // Undo and the stage end
    // The undo paid by a rewarded advert; the advert's reward calls OnUndoClick.
    void UndoTry();
    // The painter's last stroke undone and the current pattern restarted (not while completing).
    void OnUndoClick();
    void Undo();
    // Ends the stage (not while completing): idle, template hidden, GameManager advanced.
    void NextState();
    // Leaves the template without advancing the stage machine (a stage ended by its
    // done control): idle, hint and markers gone, template hidden.
    void EndTracing();

    // Queries
    // The current pattern's points, relative to its path object's position.
    const std::vector<Vector3>& PatternPoints() const { return _patternPoints; }
    // The current pattern's markers by point index.
    const std::map<int32_t, Ref<SceneObject>>& Spheres() const { return _spheres; }
    const std::vector<int32_t>& PassedPoints() const { return _points; }
    int32_t SpheresTotal() const { return _spheresTotal; }
    int32_t SpheresCount() const { return _spheresCount; }
    int32_t SpheresInCurrentPattern() const { return _spheresInCurrentPattern; }
    float DestroyCount() const { return _destroyCount; }
    SceneObject* StampPreviewImage() const { return _stampPreviewImage.Get(); }
    // A point of the current pattern in world space.
    Vector3 WorldPoint(int32_t index) const;
    // The current pattern, or null when idle.
    const Pattern* CurrentPattern() const;
    // Patterns of the template that have a path object.
    int32_t PatternsWithPathCount() const;

    // Properties
    bool CanLoad() const { return canLoad; }
    void SetCanLoad(bool value);
    bool IsShowingHint() const { return _isShowingHint; }
    void SetIsShowingHint(bool value) { _isShowingHint = value; }
    SimpleProgressBarUI* ProgressBar() const { return _progressBar.Get(); }
    void SetProgressBar(SimpleProgressBarUI* bar) { _progressBar = bar; }
    float TimePassed() const { return _timePassed; }

    // Authored
    void SetSphere(TemplatePtr sphere) { _sphere = std::move(sphere); }
    void SetExplosionVfx(TemplatePtr vfx) { _explosionVfx = std::move(vfx); }
    void SetCameraGod(PaintingCameraGod* painter) { _cameraGod = painter; }
    PaintingCameraGod* CameraGod() const { return _cameraGod.Get(); }
    void SetHint(voralind::Hint* hint) { _hint = hint; }
    voralind::Hint* Hint() const { return _hint.Get(); }
    void SetDoneButtons(Button* cutting, Button* painting);
    void SetParticle(ParticleSystem* particle) { _particle = particle; }
    void SetIdleSeconds(float seconds) { _time = seconds; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ResetPatterns();
    void FillWithSpheres();
    void DestroySpheres();
    void DestroyStampPreview();
    void CreateStampPreview(const Pattern& pattern, Vector3 spotLocal);
    void ShowInstrumentInHint(const Pattern& pattern);
    void SetFill(float value);
    int32_t GetClosestBezierPointIndex(Vector3 hit) const;
    Routine Next();
    Routine PauseDrawing();
    Routine DestroyLater(Ref<SceneObject> object, float seconds);

    Ref<voralind::PatternHolder> _patternHolder;
    TemplatePtr _sphere;
    TemplatePtr _explosionVfx;
    Ref<PaintingCameraGod> _cameraGod;
    Ref<voralind::Hint> _hint;
    Ref<Button> _doneButtonCutting;
    Ref<Button> _doneButtonPainting;
    Ref<ParticleSystem> _particle;
    Ref<SimpleProgressBarUI> _progressBar;
    int32_t _currentIndex = 0;
    std::vector<int32_t> _points;
    bool canLoad = true;
    std::map<int32_t, Ref<SceneObject>> _spheres;
    std::vector<Vector3> _patternPoints;
    Ref<SceneObject> _stampPreviewImage;
    std::unique_ptr<PatternWorker> _patternWorker;
    float _destroyCount = 0.0f;
    float _timePassed = -1.0f;
    float _time = 2.0f;
    bool _isShowingHint = false;
    int32_t _spheresTotal = 0;
    int32_t _spheresCount = 0;
    int32_t _spheresInCurrentPattern = 0;
    Ref<Camera> _camera;
    RoutineHandle _hintRun;
};

} // namespace voralind
