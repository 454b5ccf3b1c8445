#pragma once
// WebAudioOutput: the game's sound in the page, through Web Audio. A MixerOutput (the desktop's
// clips, one-shots, master volume, pause-all and loops, mixed by the same VoiceMixer) whose
// mixer the page's audio graph pulls block by block: a script processor node calls fill() on the
// page's main thread, the game's own, so no lock is needed.
//
// Browsers start sound only after the player touches or clicks the page: the audio context is
// made at once but stays suspended until the page's first touch, click or key
// (window.busgameResumeAudio, called by web/index.html) resumes it. The sound stops while the
// page is hidden and comes back when it is shown. For the page's tests, window.busgameAudio
// tells the context's state, the blocks mixed, the most voices heard at once and the loudest
// sample so far.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/desktop/mixer_output.hpp"

namespace app::web {

class WebAudioOutput final : public desktop::MixerOutput {
public:
    // Frames the page asks for at a time (about 45 ms at the usual rates).
    static constexpr int kBlockFrames = 2048;

    // Nothing (logged) when the browser has no Web Audio.
    static std::unique_ptr<WebAudioOutput> open(const std::filesystem::path& clips);
    ~WebAudioOutput() override;

    // The page was hidden (false) or shown again (true).
    void page_shown(bool shown);
    // The next block into the page's buffer, kBlockFrames interleaved stereo frames; the
    // voices sounding after it.
    int fill();
    float* block() { return block_.data(); }

private:
    explicit WebAudioOutput(int rate) : MixerOutput(rate), block_(2 * kBlockFrames) {}

    std::vector<float> block_;
};

}  // namespace app::web
