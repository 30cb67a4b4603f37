// WorkshopSceneTest: the workshop scene loaded as the game builds it, with the real
// assets and the default design, one frame stepped.
#pragma once

#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/TemplateFiles.h"
#include "platform/Core.h"
#include "scenes/Scenes.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {

class WorkshopSceneTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        TemplateFiles::Install();
        BuiltinComponents::Register();
        RegisterScenes(GetEngine());
        Game().LoadScene(WorkshopSceneIndex);
        Step();
    }
    void TearDown() override
    {
        Resources::SetTemplateLoader(nullptr);
        Resources::UnregisterAllTemplates();
        GameTest::TearDown();
    }
};

} // namespace voralind::testing
