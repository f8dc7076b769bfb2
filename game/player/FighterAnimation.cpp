/*
 * Drives a fighter's skeleton on a single track, choosing clips by form (normal or transformed)
 * and power state. SetupNew comes first: it applies the skin, sets both flags and starts the idle
 * loop. Banking, form changes and power-up play a lead-in once and queue a loop behind it.
 * SetNextAnimation takes the name of a clip and levels the fighter out from there, so the clip
 * names in the config double as the state.
 */
#include "game/player/FighterAnimation.h"

#include "engine/anim/SkeletonAnimation.h"

namespace {
constexpr int kTrack = 0;
}

void FighterAnimation::SetupNew(bool isSkin, bool transform, bool pow) {
    skinName = isSkin ? config.Skin2 : config.Skin1;
    if (skeletonAnimation) {
        // The skin name goes in before Initialize, and the idle is started only afterwards, once
        // the skeleton is set up and both flags are stored.
        skeletonAnimation->SetInitialSkinName(skinName);
        skeletonAnimation->Initialize();
    }
    isTransformer = transform;
    isPow = pow;
    SetupFx();
    Default();
}

void FighterAnimation::Default() { Play(Idle(), true); }

void FighterAnimation::SetupFx() {
    // The transformed effects start hidden even for a fighter set up in that form; UsePowWings is
    // what shows them.
    for (const auto* fx : {&fx_Transfomer, &fx_TransformerSkin}) {
        if (*fx) (*fx)->SetActive(false);
    }
    if (fx_Fighter) fx_Fighter->SetActive(!isTransformer && skinName == config.Skin1);
    if (fx_FighterSkin) fx_FighterSkin->SetActive(!isTransformer && skinName == config.Skin2);
}

// The transformed fighter at rest keeps its power look while power mode lasts.
const std::string& FighterAnimation::Idle() const {
    if (!isTransformer) return config.Fighter_Idle;
    return isPow ? config.Transform_PowIdle : config.Transform_Idle;
}

void FighterAnimation::Play(const std::string& name, bool loop) {
    if (skeletonAnimation) skeletonAnimation->SetAnimation(kTrack, name, loop);
}

void FighterAnimation::PlayThen(const std::string& once, const std::string& looping) {
    if (!skeletonAnimation) return;
    // The first call replaces what is on the track and the second queues behind it, so swapping
    // them would cut the loop off.
    skeletonAnimation->SetAnimation(kTrack, once, false);
    skeletonAnimation->AddAnimation(kTrack, looping, true, 0.0f);
}

void FighterAnimation::TiltRight() {
    if (isTransformer) {
        PlayThen(config.Transform_Tilt_R, config.Transform_R);
    } else {
        PlayThen(config.Fighter_Tilt_R, config.Fighter_R);
    }
}

void FighterAnimation::TiltLeft() {
    if (isTransformer) {
        PlayThen(config.Transform_Tilt_L, config.Transform_L);
    } else {
        PlayThen(config.Fighter_Tilt_L, config.Fighter_L);
    }
}

void FighterAnimation::StopTilt(const std::string& stopTilt) {
    // Power counts only in the transformed form: with isPow set but isTransformer false, the
    // fighter still settles into Fighter_Idle.
    const std::string& next = !isTransformer ? config.Fighter_Idle
                              : isPow        ? config.Transform_PowIdle
                                             : config.Transform_Idle;
    PlayThen(stopTilt, next);
}

void FighterAnimation::StopTiltRight() {
    StopTilt(isTransformer ? config.Transform_StopTilt_R : config.Fighter_StopTilt_R);
}

void FighterAnimation::StopTiltLeft() {
    StopTilt(isTransformer ? config.Transform_StopTilt_L : config.Fighter_StopTilt_L);
}

void FighterAnimation::Transformer(bool transform) {
    if (transform == isTransformer) return;
    // The flag changes before the clip check, so later tilts use the right form even when the new
    // idle is already showing and nothing is replayed.
    isTransformer = transform;
    const std::string& newIdle = transform ? config.Transform_Idle : config.Fighter_Idle;
    if (CurrentAnimation() == newIdle) return;
    PlayThen(transform ? config.Fighter_To_Transform : config.Transform_To_Fighter, newIdle);
}

// Both branches play transformed clips without looking at isTransformer, so this is meant for a
// fighter already in that form.
void FighterAnimation::UsePower(bool pow) {
    isPow = pow;
    if (pow) {
        PlayThen(config.Transform_Pow, config.Transform_PowIdle);
    } else {
        Play(config.Transform_Idle, true);
    }
}

void FighterAnimation::SetNextAnimation(const std::string& current) {
    // An unset config name must not match: without a skeleton the current name is empty too, and
    // every blank entry would count as playing.
    const auto is = [&current](const std::string& name) { return !name.empty() && current == name; };
    if (is(config.Fighter_Idle) || is(config.Transform_Idle)) return;
    // These clips already lead back to rest, so the idle loop starts directly, with no further
    // lead-in.
    if (is(config.Fighter_StopTilt_R) || is(config.Fighter_StopTilt_L) || is(config.Transform_StopTilt_R) ||
        is(config.Transform_StopTilt_L) || is(config.Transform_To_Fighter)) {
        Default();
    } else if (is(config.Fighter_Tilt_R) || is(config.Fighter_R) || is(config.Transform_Tilt_R) ||
               is(config.Transform_R)) {
        // Both the lead-in and the held bank count as tilting right, so a bank broken off early
        // also levels out through its stop clip.
        StopTiltRight();
    } else if (is(config.Fighter_Tilt_L) || is(config.Fighter_L) || is(config.Transform_Tilt_L) ||
               is(config.Transform_L)) {
        StopTiltLeft();
    } else if (is(config.Fighter_To_Transform)) {
        Transformer(isTransformer);
    } else if (is(config.Transform_Pow) || is(config.Transform_PowIdle)) {
        // The power form already on show runs on into its idle: replaying the power-up at every
        // level-out would restart it every half second and it would never settle.
        if (!isPow) UsePower(false);
    }
}

void FighterAnimation::UsePowWings(bool isUse) {
    // The skin picks which of the two wing effects shows; passing false hides both.
    if (fx_Transfomer) fx_Transfomer->SetActive(isUse && skinName == config.Skin1);
    if (fx_TransformerSkin) fx_TransformerSkin->SetActive(isUse && skinName == config.Skin2);
}

std::string FighterAnimation::CurrentAnimation() const {
    return skeletonAnimation ? skeletonAnimation->CurrentAnimationName(kTrack) : std::string();
}

// Only the held loop counts: during the Tilt_R lead-in this is still false.
bool FighterAnimation::IsTiltRight() const {
    const std::string current = CurrentAnimation();
    return current == config.Fighter_R || current == config.Transform_R;
}

bool FighterAnimation::IsTiltLeft() const {
    const std::string current = CurrentAnimation();
    return current == config.Fighter_L || current == config.Transform_L;
}

