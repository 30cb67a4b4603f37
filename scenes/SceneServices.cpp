#include "scenes/SceneServices.h"

#include "platform/Core.h"
#include "platform/Sdk.h"
#include "services/AdsController.h"
#include "services/AnalyticsInit.h"
#include "services/NotificationManager.h"
#include "services/OrvikConsentTest.h"
#include "services/OrvikInit.h"

namespace voralind {

AdsController* BuildSceneServices(Engine& engine, SceneServicesKind kind)
{
    SceneObject* analytics = engine.CreateObject("AnalyticsInit");
    analytics->SetTag(AnalyticsInit::Tag);
    analytics->AddComponent<AnalyticsInit>();

    SceneObject* publisher = engine.CreateObject("ORVS");
    publisher->SetTag(OrvikInit::Tag);
    if (ServiceSettings::Current().consentFirst) {
        publisher->AddComponent<OrvikConsentTest>();
    } else {
        publisher->AddComponent<OrvikInit>();
    }

    if (kind == SceneServicesKind::Store) {
        engine.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    }
    return engine.CreateObject("AdsController")->AddComponent<AdsController>();
}

} // namespace voralind
