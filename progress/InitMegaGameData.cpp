#include "progress/InitMegaGameData.h"

#include "progress/MegaGameData.h"

namespace voralind {

UserInfo InitMegaGameData::CreateEmptyUserInfo() { return UserInfo(); }

UserBoughtItems InitMegaGameData::CreateEmptyBoughtItems()
{
    UserBoughtItems items;
    items.boughtStoreItems.emplace_back("Tool_default", SkinType::Instrument);
    return items;
}

void InitMegaGameData::LoadDataAsync()
{
    // Loads never fail (a bad file gives the default) and saves log their own failure,
    // so there is nothing left here to report.
    MegaGameData::SetUserInfo(LoadObject(MegaGameData::USER_INFO_FILE_NAME, &CreateEmptyUserInfo));
    MegaGameData::SetUserBoughtItems(LoadObject(MegaGameData::STORE_INFO_FILE_NAME, &CreateEmptyBoughtItems));
}

} // namespace voralind
