#pragma once
// WebAudioOutput: the game's sound in the page, through Web Audio. A MixerOutput (the desktop's
// clips, one-shots, master volume, pause-all and loops, mixed by the same VoiceMixer) that the
// page's main thread, the game's own, mixes block by block, so no lock is needed.
//
// The blocks go to an audio worklet of our own, which plays them from a short queue: a ring of
// kBlocksAhead buffers passes between the two, moved (not copied) through the worklet's message
// port. The worklet hands each block back once it has played it, and only then is the next one
// mixed into it, so the sound runs only as many blocks ahead of the speakers as the ring holds;
// when the main thread falls behind the worklet plays silence. Each time it does, the ring gets
// one buffer more, up to kMostBlocksAhead: a page whose frames outlast the queue (a slow device)
// trades a little latency for sound without gaps, while a fast one keeps the short queue.
// Browsers without audio worklets (and pages that are not a secure context, where browsers
// withhold them) get the older script processor node instead, which pulls the blocks itself;
// the log says which one plays.
//
// Browsers start sound only after the player touches or clicks the page: the audio context is
// made at once but stays suspended until the page's first touch, click or key
// (window.busgameResumeAudio, called by web/index.html) resumes it. The sound stops while the
// page is hidden and comes back when it is shown. For the page's tests, window.busgameAudio
// tells the context's state, what plays the blocks ("worklet" or "script processor", null until
// one does), the blocks played, the times the worklet's queue ran dry, the buffers in the ring,
// the most voices heard at once and the loudest sample played so far.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/desktop/mixer_output.hpp"

namespace app::web {

class WebAudioOutput final : public desktop::MixerOutput {
public:
    // Frames mixed at a time (about 21 ms at the usual rates), and the blocks in the ring at
    // first: how far the sound runs ahead of the speakers (about 85 ms, as the script
    // processor's double buffer of 2048 frames did) and the longest stall of the main thread
    // that goes unheard; the ring grows to at most kMostBlocksAhead (about 256 ms).
    static constexpr int kBlockFrames = 1024;
    static constexpr int kBlocksAhead = 4;
    static constexpr int kMostBlocksAhead = 12;

    // Nothing (logged) when the browser has no Web Audio.
    static std::unique_ptr<WebAudioOutput> open(const std::filesystem::path& clips);
    ~WebAudioOutput() override;

    // The page was hidden (false) or shown again (true).
    void page_shown(bool shown);
    // The next block into block(), kBlockFrames interleaved stereo frames; the voices sounding
    // after it.
    int fill();
    float* block() { return block_.data(); }

private:
    explicit WebAudioOutput(int rate) : MixerOutput(rate), block_(2 * kBlockFrames) {}

    std::vector<float> block_;
};

}  // namespace app::web
