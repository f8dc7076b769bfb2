#pragma once

#include <memory>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace sky {

class AudioClip;

// Plays clips on its object. Play always starts the clip from the beginning (restarting it if it
// is playing); PlayOneShot layers a clip over it without interrupting it. Muting keeps the clip
// running silently. Disabling the source or deactivating its object stops everything it plays.
class AudioSource : public Component {
public:
    AudioSource() { m_receivesUpdates = false; }
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // A different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1; NaN is refused and logged
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    AudioGroup outputGroup() const { return m_group; }
    void SetOutputGroup(AudioGroup group);

    void Play();
    void Stop();  // the clip and the one-shots
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // The source's own clip (not its one-shots) is playing; false once a non-looping clip ends.
    bool isPlaying() const;
    float time() const;  // seconds into the clip; 0 when stopped

    void OnApplicationPause(bool paused) override;

protected:
    void EngineOnDisable() override;
    void EngineOnDestroy() override;

private:
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    AudioGroup m_group = AudioGroup::Effects;
    int m_voice = 0;
};

}  // namespace sky
