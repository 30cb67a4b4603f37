// OrvikInit: the publisher kit's start-up, one per process. Objects tagged "ORVS" are
// counted; with fewer than 2 this one lives on across scene loads and starts the kit,
// with the keys of the settings (never logged); a later copy destroys itself and does
// nothing else, so the kit is started once and its video is not replayed on every
// scene load. The video is requested when it starts and shown once it loaded; the
// integration check is logged as pass or fail only.
#pragma once

#include "platform/Core.h"
#include "platform/Sdk.h"

namespace voralind {

class OrvikInit : public Component, public IOrvsVideoListener {
public:
    static constexpr const char* Tag = "ORVS";

    // What the kit is started with: the settings' keys; the attribution only after consent.
    static OrvsServiceParams ServiceParams();
    static OrvsExternalKitParams ExternalKitParams(bool withAttribution);
    static void LogIntegrationCheck(const IPublisherKit& kit);
    // Counts the "ORVS" objects (and logs the count); true when this one is a duplicate.
    static bool IsDuplicate(const char* who);
    // The kit was started in this process (by either start-up component).
    static bool KitStarted() { return _kitStarted; }
    static void MarkKitStarted() { _kitStarted = true; }
    static void ResetForTests() { _kitStarted = false; }

    void OnVideoLoaded() override;
    void OnVideoLoadError(const std::string& error) override;
    void OnVideoFinished() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline bool _kitStarted = false;

    bool _duplicate = false;
    bool _listening = false;
};

} // namespace voralind
