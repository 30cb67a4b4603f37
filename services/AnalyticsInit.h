// AnalyticsInit: the analytics service's start-up, one per process. Its object carries
// Tag; a copy made by a later scene load finds two and destroys itself, the first lives
// on across scene loads. It starts the service (or reports the app's activation when it
// is already started) once events may go out: at once, or after the player's consent
// where the publisher kit asks for it first. At quit it reports "Level Quit" for the
// order being crafted.
#pragma once

#include "platform/Core.h"

namespace voralind {

class AnalyticsInit : public Component {
public:
    static constexpr const char* Tag = "AnalyticsStartUp";

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    Routine StartWhenAllowed();
    bool _duplicate = false;
};

} // namespace voralind
