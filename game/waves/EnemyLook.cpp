/*
 * Turns an enemy kind into a loaded skeleton with a skin and a running animation. Dress is the
 * full path: SkeletonOf looks up the rig name, SetRig loads it or the fallback, and then the skin
 * and animation are applied. An empty rig name is a normal result along the way and simply leads
 * to the fallback.
 */
#include "game/waves/EnemyLook.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Paths.h"
#include "game/data/EnemyData.h"

namespace EnemyLook {

std::string SkeletonOf(Game::Data::NameCreep creep) {
    const Game::Data::EnemyData* data = Game::Data::EnemyData::Asset.Value();
    std::string path = data != nullptr && data->Count() > 0 ? data->GetEnemy(creep).Skeleton : std::string();
    constexpr std::string_view kAnimFolder = "Anim/";
    // The catalogue path loses its folder, so "Anim/Enemy/creep_bee" becomes "Enemy/creep_bee";
    // SetRig puts the folder back when it looks for the file.
    if (path.rfind(kAnimFolder, 0) == 0) path.erase(0, kAnimFolder.size());
    return path;
}

const char* SkinName(Game::Data::NameSkin skin) {
    static constexpr const char* kNames[] = {"blue", "yellow", "green", "purple", "red"};
    const int i = static_cast<int>(skin);
    // A value outside the five skins gives "blue".
    return i >= 0 && i < 5 ? kNames[i] : kNames[0];
}

void SetRig(sky::SkeletonAnimation& skeleton, const std::string& rig) {
    const bool present =
        !rig.empty() && sky::Paths::IsFile(sky::Paths::Join(sky::Paths::ResourceRoot(), "Anim/" + rig + ".json"));
    // Both branches yield a temporary string, and binding it to a const reference keeps it alive
    // to the end of the function.
    const std::string& name = present ? rig : std::string(kFallbackSkeleton);
    std::shared_ptr<const sky::SkeletonData> data = sky::SkeletonData::Load(name);
    // Re-setting the same rig would restart its tracks for nothing.
    if (data == nullptr || data == skeleton.skeletonDataPtr()) return;
    skeleton.SetSkeletonData(std::move(data));
}

void Dress(sky::SkeletonAnimation& skeleton, Game::Data::NameCreep creep, const std::string& skin,
           const std::string& animation) {
    SetRig(skeleton, SkeletonOf(creep));
    // The initial skin has to be named before Initialize, which applies it, and the animation is
    // set afterwards on the fresh state.
    skeleton.SetInitialSkinName(skin);
    skeleton.Initialize();
    skeleton.SetAnimation(0, animation.empty() ? std::string("idle") : animation, true);
}

}  // namespace EnemyLook
