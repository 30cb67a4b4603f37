// MainMenuPanel: the store's main panel: the day and its order strip, the coins, and the
// craft button. On day 0 the shop and interior buttons stay hidden.
#pragma once

#include "platform/Core.h"
#include "platform/UI.h"
#include "ui/OrdersUIController.h"
#include "ui/ProgressController.h"
#include "ui/StoreCanvasController.h"

namespace voralind {


class MainMenuPanel : public BaseStorePanel {
public:
    MainMenuPanel() { SetPanelType(StorePanelType::Main); }

    void Show() override;

    // Authored
    void SetProgressController(ProgressController* progress) { _progress = progress; }
    void SetOrdersUI(OrdersUIController* orders) { _orders = orders; }
    void SetMoneyText(Text* text) { _moneyText = text; }
    void SetDiamondsText(Text* text) { _diamondsText = text; }
    // The buttons day 0 hides; either may be absent.
    void SetShopButton(SceneObject* button) { _shopButton = button; }
    void SetInteriorButton(SceneObject* button) { _interiorButton = button; }
    void SetCraftButton(Button* button) { _craftButton = button; }

private:
    Ref<ProgressController> _progress;
    Ref<OrdersUIController> _orders;
    Ref<Text> _moneyText;
    Ref<Text> _diamondsText;
    Ref<SceneObject> _shopButton;
    Ref<SceneObject> _interiorButton;
    Ref<Button> _craftButton;
};

} // namespace voralind
