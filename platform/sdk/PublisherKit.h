// The publisher's services kit ORVS and its tracker Tallybeam: initialisation, the
// consent dialog, the publisher's video advert, start and stop with the app.
//
//   DesktopPublisherKit   the desktop kit: the consent dialog is drawn by the game and
//                         answered by touch; an accepted agreement is kept in
//                         "consent.json" in the save folder (no key goes there), so the
//                         dialog does not come back on the next start.
//   RecordingPublisherKit the test double: records every call in order with what the
//                         game passed, and answers the consent as the test says.
//
// All calls and listener notices are on the main thread.
#pragma once

#include "platform/core/Object.h"
#include "platform/sdk/ServiceSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace voralind {

class SceneObject;

struct OrvsServiceParams {
    Secret applicationId;
    Secret clientSecret;
};
struct TallybeamParams {
    Secret sdkKey;
    bool metricsForwarding = false;
};
struct AttributionParams {
    Secret devKey;
    std::string storeAppId;
    bool debug = true;
};
struct OrvsExternalKitParams {
    TallybeamParams tracker;
    std::optional<AttributionParams> attribution;
};
struct ConsentDialogConfig {
    bool advertisingOption = true;
    int agreementVersion = 0;
    bool onlyEu = true;
    std::string language;
};

class IOrvsVideoListener {
public:
    virtual ~IOrvsVideoListener() = default;
    virtual void OnVideoLoaded() = 0;
    virtual void OnVideoLoadError(const std::string& error) = 0;
    virtual void OnVideoFinished() = 0;
};

class IOrvsConsentListener {
public:
    virtual ~IOrvsConsentListener() = default;
    virtual void OnConsentAccepted() = 0;
    virtual void OnConsentDeclined() = 0;
    virtual void OnConsentError(const std::string& error) = 0;
};

class IPublisherKit {
public:
    virtual ~IPublisherKit() = default;
    // The kit takes no delegate from this game.
    virtual void Initialize(const OrvsServiceParams& service, const OrvsExternalKitParams& externalKits) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // True when the kit is set up as it should be; the reason stays inside the kit.
    virtual bool IntegrationCheck() const = 0;
    virtual void FlushTracker() = 0;

    // A listener is held until it is replaced or cleared (by the one it names).
    virtual void SetVideoListener(IOrvsVideoListener* listener) = 0;
    virtual void RequestVideoContent() = 0;
    virtual bool CanShowVideo() const = 0;
    virtual void ShowVideo() = 0;

    virtual void SetConsentListener(IOrvsConsentListener* listener) = 0;
    virtual void ConfigureConsentDialog(const ConsentDialogConfig& config) = 0;
    virtual void ShowDefaultAgreement(const Secret& applicationId) = 0;
};

class DesktopPublisherKit final : public IPublisherKit {
public:
    explicit DesktopPublisherKit(std::filesystem::path consentFile) : _consentFile(std::move(consentFile)) {}

    void Initialize(const OrvsServiceParams& service, const OrvsExternalKitParams& externalKits) override;
    bool IsInitialized() const override { return _initialized; }
    void Start() override { _started = _initialized; }
    void Stop() override { _started = false; }
    bool IntegrationCheck() const override;
    void FlushTracker() override {}

    void SetVideoListener(IOrvsVideoListener* listener) override { _videoListener = listener; }
    void RequestVideoContent() override;
    bool CanShowVideo() const override { return _videoLoaded; }
    void ShowVideo() override;

    void SetConsentListener(IOrvsConsentListener* listener) override { _consentListener = listener; }
    void ConfigureConsentDialog(const ConsentDialogConfig& config) override { _consent = config; }
    void ShowDefaultAgreement(const Secret& applicationId) override;

    bool IsStarted() const { return _started; }
    // Called by the dialog's buttons.
    void Answer(bool accepted);

private:
    bool HasAcceptedAgreement() const;

    std::filesystem::path _consentFile;
    bool _initialized = false;
    bool _started = false;
    bool _complete = false; // every key the kit needs was given
    bool _videoLoaded = false;
    IOrvsVideoListener* _videoListener = nullptr;
    IOrvsConsentListener* _consentListener = nullptr;
    ConsentDialogConfig _consent;
    Ref<SceneObject> _dialog;
};

enum class ConsentAnswer : int32_t { None = 0, Accept = 1, Decline = 2, Error = 3 };

class RecordingPublisherKit final : public IPublisherKit {
public:
    void Initialize(const OrvsServiceParams& service, const OrvsExternalKitParams& externalKits) override;
    bool IsInitialized() const override { return initialized; }
    void Start() override { calls.push_back("Start"); }
    void Stop() override { calls.push_back("Stop"); }
    bool IntegrationCheck() const override { return integrationPasses; }
    void FlushTracker() override { calls.push_back("FlushTracker"); }

    void SetVideoListener(IOrvsVideoListener* listener) override;
    void RequestVideoContent() override;
    bool CanShowVideo() const override { return videoLoads; }
    void ShowVideo() override;

    void SetConsentListener(IOrvsConsentListener* listener) override;
    void ConfigureConsentDialog(const ConsentDialogConfig& config) override;
    void ShowDefaultAgreement(const Secret& applicationId) override;

    // Set by the test
    ConsentAnswer consentAnswer = ConsentAnswer::Accept;
    bool videoLoads = true;
    bool integrationPasses = true;

    // Seen by the test
    std::vector<std::string> calls;
    bool initialized = false;
    OrvsServiceParams service;
    OrvsExternalKitParams externalKits;
    ConsentDialogConfig consent;
    Secret agreementApplicationId;
    IOrvsVideoListener* videoListener = nullptr;
    IOrvsConsentListener* consentListener = nullptr;
};

namespace PublisherKit {
// The process's kit; null until the host (or a test) installs one.
IPublisherKit* Service();
void SetService(std::shared_ptr<IPublisherKit> kit);
} // namespace PublisherKit

} // namespace voralind
