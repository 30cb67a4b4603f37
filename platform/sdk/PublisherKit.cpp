/*
 * Two publisher kits stand behind one interface here, together with the process-wide pointer to
 * whichever is installed. The desktop kit draws its video card and consent dialog as overlays on
 * the current engine and reports through the listener pointers it was given. An accepted agreement
 * is written as a small JSON record, and later agreement requests read that record before they
 * draw a dialog. A video has to be requested after initialisation before it can be shown, and each
 * showing uses up the load. The recording kit draws nothing: it notes calls as strings and answers
 * its listeners before returning.
 */
#include "platform/sdk/PublisherKit.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/OverlayKit.h"
#include "platform/storage/FileSystem.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace voralind {
namespace {

// The static sits inside a function so that it is constructed on first use, whatever the order in
// which other statics start up. SetService assigns through the returned reference.
std::shared_ptr<IPublisherKit>& Current()
{
    static std::shared_ptr<IPublisherKit> kit;
    return kit;
}

// The publisher's video on the desktop: a short card that closes by itself.
class PublisherVideoOnScreen final : public Component {
public:
    static constexpr float Seconds = 2.0f;
    std::function<void()> onFinished;

protected:
    void Update() override
    {
        // With frames of 0.5 s the fourth update reaches 2.0 and closes the card.
        _elapsed += GetEngine().UnscaledDeltaTime();
        // The callback doubles as a once-only latch: it is emptied below, so a further Update does
        // nothing. The card closes only when a callback is set, which ShowVideo does right after
        // adding the component.
        if (_elapsed >= Seconds && onFinished) {
            GetEngine().Destroy(&GameObject());
            // The callback runs from a local, with the member already empty. A moved-from
            // std::function has no guaranteed state, hence the explicit nullptr.
            auto finished = std::move(onFinished);
            onFinished = nullptr;
            finished();
        }
    }

private:
    float _elapsed = 0.0f;
};

} // namespace

// DesktopPublisherKit

void DesktopPublisherKit::Initialize(const OrvsServiceParams& service, const OrvsExternalKitParams& externalKits)
{
    _initialized = true;
    // The attribution key counts only when attribution is passed at all: without it three values
    // are enough, with it an empty devKey makes the check fail. Missing keys affect
    // IntegrationCheck alone; the kit is still initialised and videos still load.
    _complete = !service.applicationId.Empty() && !service.clientSecret.Empty() &&
                !externalKits.tracker.sdkKey.Empty() &&
                (!externalKits.attribution || !externalKits.attribution->devKey.Empty());
}

bool DesktopPublisherKit::IntegrationCheck() const { return _initialized && _complete; }

void DesktopPublisherKit::RequestVideoContent()
{
    // Nothing is fetched, so the load succeeds exactly when Initialize has run. The flag is set
    // before the listener is told, so OnVideoLoaded may call ShowVideo directly.
    _videoLoaded = _initialized;
    if (!_videoListener) {
        return;
    }
    if (_videoLoaded) {
        _videoListener->OnVideoLoaded();
    } else {
        _videoListener->OnVideoLoadError("the kit is not initialised");
    }
}

void DesktopPublisherKit::ShowVideo()
{
    Engine* engine = Engine::Current();
    // No listener is told about this early return. When only the engine is missing, the load is
    // kept for a later try.
    if (!engine || !_videoLoaded) {
        return;
    }
    // One load pays for one showing: CanShowVideo is false from here until the next
    // RequestVideoContent.
    _videoLoaded = false;
    SceneObject* canvas = OverlayKit::Canvas(*engine, "Publisher Video", 5);
    SceneObject* back = OverlayKit::FullScreen(*engine, "Video Screen", *canvas, {0.05f, 0.05f, 0.08f, 1.0f});
    OverlayKit::Label(*engine, "Video Title", *back, {0.5f, 0.5f}, {1000.0f, 200.0f}, {0.0f, 0.0f},
                      "Games from our studio", 80.0f, Color::White());
    auto* video = canvas->AddComponent<PublisherVideoOnScreen>();
    // The listener is looked up when the card ends, not now. One set during the two seconds gets
    // the notice, and after a clear nobody does.
    video->onFinished = [this] {
        if (_videoListener) {
            _videoListener->OnVideoFinished();
        }
    };
}

bool DesktopPublisherKit::HasAcceptedAgreement() const
{
    const auto text = FileSystem::ReadText(_consentFile);
    if (!text) {
        return false;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so counts as no agreement.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    // is_object has to come first because value() throws on anything else. A record of version 2
    // satisfies a configured version of 1 or 2 but not 3, so raising the version asks again. A
    // record without a version reads as -1.
    return json.is_object() && json.value("accepted", false) &&
           json.value("agreementVersion", -1) >= _consent.agreementVersion;
}

void DesktopPublisherKit::ShowDefaultAgreement(const Secret& /*applicationId*/)
{
    // The stored version is compared with _consent, so ConfigureConsentDialog has to be called
    // before this. A sufficient record answers the listener before this method returns; otherwise
    // the answer comes later, through Answer.
    if (HasAcceptedAgreement()) {
        if (_consentListener) {
            _consentListener->OnConsentAccepted();
        }
        return;
    }
    Engine* engine = Engine::Current();
    if (!engine) {
        if (_consentListener) {
            _consentListener->OnConsentError("there is no screen to ask on");
        }
        return;
    }
    // A dialog is already up, so a repeated request adds no second one. Its buttons report to
    // whichever listener is set when they are pressed.
    if (_dialog) {
        return;
    }
    SceneObject* canvas = OverlayKit::Canvas(*engine, "Consent Dialog", 20);
    SceneObject* back = OverlayKit::FullScreen(*engine, "Consent Shade", *canvas, {0.0f, 0.0f, 0.0f, 0.55f});
    SceneObject* card = OverlayKit::Panel(*engine, "Consent Card", *back, {0.5f, 0.5f}, {920.0f, 900.0f},
                                          {0.0f, 0.0f}, {0.97f, 0.94f, 0.89f, 1.0f}, true);
    const Color ink{0.22f, 0.17f, 0.14f, 1.0f};
    OverlayKit::Label(*engine, "Consent Title", *card, {0.5f, 0.85f}, {860.0f, 120.0f}, {0.0f, 0.0f}, "Your privacy",
                      72.0f, ink);
    OverlayKit::Label(*engine, "Consent Text", *card, {0.5f, 0.62f}, {820.0f, 120.0f}, {0.0f, 0.0f},
                      "We count how the game is played", 46.0f, ink);
    OverlayKit::Label(*engine, "Consent Text 2", *card, {0.5f, 0.52f}, {820.0f, 120.0f}, {0.0f, 0.0f},
                      "to make it better. Do you agree?", 46.0f, ink);
    OverlayKit::TextButton(*engine, "Accept", *card, {0.5f, 0.30f}, {560.0f, 150.0f}, {0.0f, 0.0f}, "Accept",
                           {0.25f, 0.55f, 0.35f, 1.0f}, [this] { Answer(true); });
    OverlayKit::TextButton(*engine, "Decline", *card, {0.5f, 0.12f}, {560.0f, 120.0f}, {0.0f, 0.0f}, "Not now",
                           {0.55f, 0.50f, 0.46f, 1.0f}, [this] { Answer(false); });
    _dialog = canvas;
}

void DesktopPublisherKit::Answer(bool accepted)
{
    if (SceneObject* dialog = _dialog.Get()) {
        if (Engine* engine = Engine::Current()) {
            engine->Destroy(dialog);
        }
    }
    // The dialog is forgotten before the listener hears the answer, so a listener that asks again
    // at once gets a new dialog instead of the early return in ShowDefaultAgreement.
    _dialog.Reset();
    // Only a yes is stored. A refusal leaves the file as it was, so the next request asks again.
    if (accepted) {
        // ordered_json keeps insertion order: for version 3 the file reads
        // {"accepted":true,"agreementVersion":3}.
        nlohmann::ordered_json record;
        record["accepted"] = true;
        record["agreementVersion"] = _consent.agreementVersion;
        std::string error;
        // A failed write is only logged. The listener still hears the acceptance, but without the
        // record the question can return later.
        if (!FileSystem::WriteTextAtomic(_consentFile, record.dump(), &error)) {
            Log::Warning("orvs", Concat("The consent could not be kept: ", error));
        }
    }
    if (_consentListener) {
        if (accepted) {
            _consentListener->OnConsentAccepted();
        } else {
            _consentListener->OnConsentDeclined();
        }
    }
}

// RecordingPublisherKit

void RecordingPublisherKit::Initialize(const OrvsServiceParams& serviceParams, const OrvsExternalKitParams& kits)
{
    // The two texts let a test tell from the call list alone whether attribution was passed.
    calls.push_back(kits.attribution ? "Initialize with attribution" : "Initialize");
    initialized = true;
    service = serviceParams;
    externalKits = kits;
}

void RecordingPublisherKit::SetVideoListener(IOrvsVideoListener* listener)
{
    calls.push_back(listener ? "SetVideoListener" : "ClearVideoListener");
    videoListener = listener;
}

void RecordingPublisherKit::RequestVideoContent()
{
    calls.push_back("RequestVideoContent");
    if (!videoListener) {
        return;
    }
    if (videoLoads) {
        videoListener->OnVideoLoaded();
    } else {
        videoListener->OnVideoLoadError("no fill");
    }
}

// The video ends within the call. videoLoads is neither checked nor reset here, so a test can show
// several videos without requesting each one.
void RecordingPublisherKit::ShowVideo()
{
    calls.push_back("ShowVideo");
    if (videoListener) {
        videoListener->OnVideoFinished();
    }
}

void RecordingPublisherKit::SetConsentListener(IOrvsConsentListener* listener)
{
    calls.push_back(listener ? "SetConsentListener" : "ClearConsentListener");
    consentListener = listener;
}

void RecordingPublisherKit::ConfigureConsentDialog(const ConsentDialogConfig& config)
{
    calls.push_back("ConfigureConsentDialog");
    consent = config;
}

void RecordingPublisherKit::ShowDefaultAgreement(const Secret& applicationId)
{
    calls.push_back("ShowDefaultAgreement");
    agreementApplicationId = applicationId;
    if (!consentListener) {
        return;
    }
    switch (consentAnswer) {
    case ConsentAnswer::Accept: consentListener->OnConsentAccepted(); break;
    case ConsentAnswer::Decline: consentListener->OnConsentDeclined(); break;
    case ConsentAnswer::Error: consentListener->OnConsentError("the agreement could not be fetched"); break;
    // Leaves the request unanswered, as when the player has not yet chosen. The other answers
    // arrive before ShowDefaultAgreement returns.
    case ConsentAnswer::None: break;
    }
}

// The pointer is borrowed from the installed shared_ptr. Fetch it again after SetService, which
// drops this namespace's hold on the previous kit.
IPublisherKit* PublisherKit::Service() { return Current().get(); }

void PublisherKit::SetService(std::shared_ptr<IPublisherKit> kit) { Current() = std::move(kit); }

} // namespace voralind
