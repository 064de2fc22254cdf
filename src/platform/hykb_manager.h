#pragma once
// The first scene and the game's dealings with the HYKB store. It plays the intro video while the
// main scene loads in the background with its activation held back, lets the main scene in when the
// video ends, and survives into it with its store overlay. There HYKBManagerTrigger starts the store
// checks (Init): without a network, or without an update endpoint, the overlay goes at once; otherwise
// the update check asks the store's service and either lets the player in or holds the player in the
// update dialog. The end of the checks raises "HYKB_LogicFinish" on the event bus.
//
// The endpoints, the signing salt and pattern, the per-product tables (keyed by EGameType member
// names) and the store's web-page pattern are the record "Config/HYKBStore" (see ConfigStore: --config
// overrides, secrets from the environment); none of them is written to the log.
// It also keeps the device id in "<external storage>/ravogame/ravo.txt" for the gift-code service.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/time/task.h"
#include "engine/ui/image.h"
#include "src/core/e_game_type.h"
#include "src/platform/check_update_data.h"
#include "src/platform/kb_update_panel.h"
#include "src/ui/video_player.h"

namespace engine::core {
class ComponentTypes;
class SceneLoad;
}  // namespace engine::core

namespace game::platform {

class HYKBManager : public engine::core::Singleton<HYKBManager> {
public:
    static constexpr std::string_view kConfigRecord = "Config/HYKBStore";

    // Scene data.
    engine::core::Ref<engine::ui::Image> bgImage;
    engine::core::Ref<engine::core::SceneObject> uiRoot;
    engine::core::Ref<KBUpdatePanel> kbUpdatePanel;
    core::EGameType gameType = core::EGameType::None;
    std::string mainScene;
    // The stand-alone full-screen video of PlayMovie.
    std::string videoUrl;
    engine::core::Ref<game::ui::VideoPlayer> videoPlayer;
    // Configuration, read on creation.
    std::string activityKeyUrl;
    std::string checkUpdateUrl;
    // The background load of mainScene; null before it starts and when the main scene came first.
    std::shared_ptr<engine::core::SceneLoad> gameScene;
    std::string fileDir = "/ravogame";
    std::string txtDir = "/ravo.txt";
    std::string uniqueId;
    // Set by each UseActivityKey: the latest caller's callback runs on the next success.
    std::function<void()> useActivityKeySuccessCallBack;

    // The main scene was loaded directly (no intro): the first frame neither loads it nor plays the
    // video. Call before the first frame.
    void SkipIntro() { introSkipped_ = true; }

    void Init();
    void HideHYKBUIRoot();
    void OpenOnHYKBApp(const std::string& gameId);
    std::string GetHYKBGameId(core::EGameType _gameType);
    std::string GetHYKBGameUrl(core::EGameType _gameType);
    std::string GetHYKBForumUrl(core::EGameType _gameType);
    std::string GetHYKBGameSecure(core::EGameType _gameType);
    std::string GetDeveiceId(bool havePermission);
    std::string GetTimeSpan();
    // Plays videoUrl on the video player, fitted inside the screen on white, not cancellable; no flow
    // of the game calls it.
    void PlayMovie();
    static std::string MD5Str(const std::string& input);
    // Redeems a gift code with the store's service: the verdict shows as a toast, a success runs
    // `successCallBack` first. `havePermission`: the shared storage may hold the device id file.
    void UseActivityKey(const std::string& activityKey, bool havePermission,
                        std::function<void()> successCallBack);

    // The update check's decision on an answer: shows the dialog or lets the player in.
    void CheckUpdate(const CheckUpdateData& cud);
    bool IsOverlayUp() const { return uiRoot && uiRoot->activeInHierarchy(); }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    bool introSkipped_ = false;
    bool sceneSwitched_ = false;
    bool playingMovie_ = false;
    bool videoEndSubscribed_ = false;

    void PlayVideo();
    void SubscribeToVideoEnd(game::ui::VideoPlayer& player);
    void LoadMainScene();
    void OnVideoEnd();
    void HideUIRoot();
    void InitTextFileDir();
    void InitTxtFile();
    void InitRavoTxt();
    void ReadRavoTxt();
    engine::time::Task CheckUpdateTask();
    engine::time::Task UseActivityKeyFinal(std::string activityKey, bool havePermission);
    std::string ConfigText(std::string_view key);
    std::string ProductValue(std::string_view table, core::EGameType _gameType);
    long long NowMilliseconds();
    std::string SinceStart() const;
};

}  // namespace game::platform
