/*
 * Creates one object per device service, the publisher's start-up or consent step first and the
 * advertising controller last, and returns that controller.
 */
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
    // First: where consent comes first, it holds the events back before analytics start.
    SceneObject* publisher = engine.CreateObject("ORVS");
    publisher->SetTag(OrvikInit::Tag);
    // The two start-ups exclude each other: the tagged object carries either the consent step or
    // the plain start-up.
    if (ServiceSettings::Current().consentFirst) {
        publisher->AddComponent<OrvikConsentTest>();
    } else {
        publisher->AddComponent<OrvikInit>();
    }

    SceneObject* analytics = engine.CreateObject("AnalyticsInit");
    analytics->SetTag(AnalyticsInit::Tag);
    analytics->AddComponent<AnalyticsInit>();

    // A store scene gets four objects here, a workshop scene three.
    if (kind == SceneServicesKind::Store) {
        engine.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    }
    return engine.CreateObject("AdsController")->AddComponent<AdsController>();
}

} // namespace voralind
