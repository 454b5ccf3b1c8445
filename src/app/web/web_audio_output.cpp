#include "app/web/web_audio_output.hpp"

#include <emscripten/emscripten.h>

#include "platform/core/log.hpp"

namespace {

// The page's side, in JavaScript (kept as written: the formatter knows no JavaScript).
// clang-format off
// The page's audio context, suspended until the player first touches the page; its sample rate,
// or 0 when the browser has none.
EM_JS(int, web_audio_create, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        Module.busgameAudio = new Context({latencyHint : 'interactive'});
    } catch (e) {
        return 0;
    }
    return Module.busgameAudio.sampleRate;
});

// The graph: a script processor that pulls each block from the mixer, into the speakers.
EM_JS(void, web_audio_start, (void* output, float* block, int frames), {
    const context = Module.busgameAudio;
    const seen = {context : context.state, blocks : 0, mostVoices : 0, loudest : 0, hidden : false};
    window.busgameAudio = seen;
    // One input, left unconnected: some browsers call a processor without inputs only rarely.
    const node = context.createScriptProcessor(frames, 1, 2);
    node.onaudioprocess = function(e) {
        const voices = _busgame_audio_fill(output);
        const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
        const at = block >> 2;
        let loudest = seen.loudest;
        for (let i = 0; i < frames; ++i) {
            const l = HEAPF32[at + 2 * i], r = HEAPF32[at + 2 * i + 1];
            left[i] = l;
            right[i] = r;
            loudest = Math.max(loudest, Math.abs(l), Math.abs(r));
        }
        seen.blocks++;
        seen.mostVoices = Math.max(seen.mostVoices, voices);
        seen.loudest = loudest;
    };
    node.connect(context.destination);
    Module.busgameAudioNode = node;
    context.onstatechange = function() {
        seen.context = context.state;
    };
    window.busgameResumeAudio = function() {
        if (seen.hidden || context.state === 'running' || context.state === 'closed') return;
        context.resume().catch(function(){});
    };
    if (window.busgameUserGesture) window.busgameResumeAudio();
});

EM_JS(void, web_audio_show, (int shown), {
    const context = Module.busgameAudio;
    window.busgameAudio.hidden = !shown;
    if (!shown) {
        context.suspend().catch(function(){});
    } else if (window.busgameUserGesture) {
        window.busgameResumeAudio();
    }
});

EM_JS(void, web_audio_close, (), {
    if (Module.busgameAudioNode) Module.busgameAudioNode.onaudioprocess = null;
    if (Module.busgameAudio) Module.busgameAudio.close().catch(function(){});
    window.busgameResumeAudio = undefined;
});

// clang-format on

}  // namespace

// The audio graph's callback: the next block of the output into its buffer.
extern "C" EMSCRIPTEN_KEEPALIVE int busgame_audio_fill(void* output) {
    return static_cast<app::web::WebAudioOutput*>(output)->fill();
}

namespace app::web {

std::unique_ptr<WebAudioOutput> WebAudioOutput::open(const std::filesystem::path& clips) {
    const int rate = web_audio_create();
    if (rate <= 0) {
        platform::log::warning("no sound: this browser offers no Web Audio");
        return nullptr;
    }
    std::unique_ptr<WebAudioOutput> out(new WebAudioOutput(rate));
    out->load_clips(clips);
    web_audio_start(out.get(), out->block(), kBlockFrames);
    platform::log::info("sound: Web Audio at {} Hz, starting with the first touch, click or key", rate);
    return out;
}

WebAudioOutput::~WebAudioOutput() {
    web_audio_close();
}

void WebAudioOutput::page_shown(bool shown) {
    web_audio_show(shown ? 1 : 0);
}

int WebAudioOutput::fill() {
    mix(block_.data(), kBlockFrames, 2);
    return sounding();
}

}  // namespace app::web
