// OrvikConsentTest: the publisher kit's start-up where consent comes first. It shows the
// kit's consent dialog (no advertising option, agreement version 1, not only for the
// EU, in English); until the player accepts, analytics events are held back. On
// acceptance it starts the kit with the attribution added, flushes the tracker and
// starts it. A consent error or a refusal does not end the game: it goes on without
// tracking, and asks again on the next start. One per process, like OrvikInit.
#pragma once

#include "platform/Core.h"
#include "platform/Sdk.h"

namespace voralind {

class OrvikConsentTest : public Component, public IOrvsConsentListener {
public:
    static constexpr int AgreementVersion = 1;

    void OnConsentAccepted() override;
    void OnConsentDeclined() override;
    void OnConsentError(const std::string& error) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool _duplicate = false;
    bool _listening = false;
};

} // namespace voralind
