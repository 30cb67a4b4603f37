/*
 * Refreshes the store's main panel each time it is shown. The day and the place in it come from
 * the progress controller, the balances and the current order from MegaGameData. Each widget is
 * looked up on its own, so a missing one leaves the others working.
 */
#include "ui/MainMenuPanel.h"

#include "progress/MegaGameData.h"
#include "ui/OrdersUIController.h"
#include "ui/ProgressController.h"

namespace voralind {

void MainMenuPanel::Show()
{
    BaseStorePanel::Show();
    ProgressController* progress = _progress.Get();
    // Without a progress controller the day counts as 0, which hides both buttons below.
    const int day = progress ? progress->CurrentDay() : 0;
    if (OrdersUIController* orders = _orders.Get(); orders && progress) {
        orders->Setup(day, progress->GetOrdersInDay(), progress->GetCurrentOrderIndex());
    }
    if (Text* money = _moneyText.Get()) {
        money->SetText(std::to_string(MegaGameData::Money()));
    }
    if (Text* diamonds = _diamondsText.Get()) {
        diamonds->SetText(std::to_string(MegaGameData::Diamonds()));
    }
    for (const Ref<SceneObject>& button : {_shopButton, _interiorButton}) {
        if (SceneObject* object = button.Get()) {
            object->SetActive(day > 0);
        }
    }
    if (Button* craft = _craftButton.Get()) {
        // Nothing to craft without an order (an empty day list).
        craft->SetInteractable(MegaGameData::PlateInfo() != nullptr);
    }
}

} // namespace voralind
