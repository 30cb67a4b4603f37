// GameTest: the fixture for scene and stage tests. A fresh headless engine per test
// (fixed 1/60 s frames, seed 1) over an empty temporary save folder, with the log
// captured so tests can assert on it.
#pragma once

#include "platform/core/Log.h"
#include "platform/host/HeadlessGame.h"
#include "tests/support/TempSaveFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace voralind::testing {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { _game = std::make_unique<HeadlessGame>(Def()); }
    void TearDown() override { _game.reset(); }
    virtual HeadlessGameDef Def() const { return {}; }

    HeadlessGame& Game() { return *_game; }
    Engine& GetEngine() { return _game->GetEngine(); }
    void Step(int frames = 1) { _game->Step(frames); }
    // Builds a scene 0 from the lambda and loads it.
    void LoadScene(std::function<void(Engine&)> build)
    {
        GetEngine().RegisterScene(0, "test", std::move(build));
        _game->LoadScene(0);
    }

    LogCapture _log;
    TempSaveFolder _saveFolder;

private:
    std::unique_ptr<HeadlessGame> _game;
};

} // namespace voralind::testing
