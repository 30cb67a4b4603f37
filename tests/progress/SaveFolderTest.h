// SaveFolderTest: the fixture for save-file tests. A headless game (for scenes), a fresh
// temporary save folder, and MegaGameData back at its process-start state.
#pragma once

#include "progress/MegaGameData.h"
#include "tests/support/TempSaveFolder.h"
#include "tests/support/GameTest.h"

namespace voralind::testing {

class SaveFolderTest : public GameTest {
protected:
    SaveFolderTest() { MegaGameData::Reset(); }
    ~SaveFolderTest() override { MegaGameData::Reset(); }

    TempSaveFolder _folder;
};

} // namespace voralind::testing
