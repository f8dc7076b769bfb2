#include "game/save/SaveObjects.h"

#include "engine/core/SceneManager.h"
#include "game/data/EndlessData.h"
#include "game/data/EndlessRewardData.h"
#include "game/save/DailySave.h"
#include "game/save/EndlessSave.h"
#include "game/save/NewPlayerData.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveFunction.h"

namespace Game::Save {

sky::GameObject* CreateSaveObject() {
    sky::GameObject* obj = sky::GameObject::Create("Saves");
    // Wired while asleep, so each save finds its data and siblings when it wakes.
    obj->SetActive(false);
    auto* player = obj->AddComponent<PlayerSave>();
    auto* daily = obj->AddComponent<DailySave>();
    auto* endless = obj->AddComponent<EndlessSave>();
    player->newData = NewPlayerData::Asset.Value();
    player->dailySave = daily;
    player->endlessSave = endless;
    player->endlessRewardData = Game::Data::EndlessRewardData::Asset.Value();
    endless->gameData = Game::Data::EndlessData::Checked();
    sky::DontDestroyOnLoad(obj);
    // Loading (or creating) the three records is one operation: one flush when all have woken.
    Tovrin::Collection::SaveFunction::Batch batch;
    obj->SetActive(true);
    return obj;
}

}  // namespace Game::Save
