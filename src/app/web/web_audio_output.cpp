#include "app/web/web_audio_output.hpp"

#include <emscripten/emscripten.h>

#include "platform/core/log.hpp"

namespace {

// The page's side, in JavaScript (kept as written: the formatter knows no JavaScript). Each body
// reaches the page as one line, so every statement ends in a semicolon.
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

// The graph: the blocks the game mixes (`frames` stereo frames at `block` in the heap, through
// busgame_audio_fill) into the speakers, through the block player worklet when the browser has
// audio worklets (1 returned), else through a script processor (0).
EM_JS(int, web_audio_start, (void* output, float* block, int frames, int ahead, int most), {
    const context = Module.busgameAudio;
    const seen = {context : context.state, output : null, blocks : 0, dry : 0, ahead : 0, mostVoices : 0,
                  loudest : 0, hidden : false};
    window.busgameAudio = seen;
    context.onstatechange = function() {
        seen.context = context.state;
    };
    window.busgameResumeAudio = function() {
        if (seen.hidden || context.state === 'running' || context.state === 'closed') return;
        context.resume().catch(function(){});
    };

    // The worklet's code, run in the audio rendering scope (the page loads it from its text). It
    // plays the blocks in the order they come, one quantum at a time, hands each back through the
    // port once played, and plays silence while none is waiting; after the first block it posts
    // the count of times it ran dry.
    function blockPlayer() {
        class BlockPlayer extends AudioWorkletProcessor {
            constructor() {
                super();
                this.queue = [];
                this.at = 0;
                this.started = false;
                this.starving = false;
                this.dry = 0;
                this.port.onmessage = (e) => {
                    this.queue.push(e.data);
                };
            }
            process(inputs, outputs) {
                const left = outputs[0][0], right = outputs[0][1];
                let i = 0;
                while (i < left.length) {
                    const samples = this.queue[0];
                    if (!samples) {
                        left.fill(0, i);
                        right.fill(0, i);
                        if (this.started && !this.starving) this.port.postMessage(++this.dry);
                        this.starving = true;
                        return true;
                    }
                    this.started = true;
                    this.starving = false;
                    const frames = samples.length >> 1;
                    let at = this.at;
                    const end = Math.min(frames, at + left.length - i);
                    for (; at < end; ++at, ++i) {
                        left[i] = samples[2 * at];
                        right[i] = samples[2 * at + 1];
                    }
                    this.at = at;
                    if (at === frames) {
                        this.queue.shift();
                        this.at = 0;
                        this.port.postMessage(samples, [samples.buffer]);
                    }
                }
                return true;
            }
        }
        registerProcessor('busgame-block-player', BlockPlayer);
    }

    // The game's buffer in the heap, seen again whenever the heap has grown.
    let view = null;
    // The next block, mixed by the game: a view of its buffer.
    function mixed() {
        seen.mostVoices = Math.max(seen.mostVoices, _busgame_audio_fill(output));
        if (!view || view.buffer !== HEAPF32.buffer) view = HEAPF32.subarray(block >> 2, (block >> 2) + 2 * frames);
        return view;
    }
    // A block the speakers have been given.
    function played(samples) {
        let loudest = seen.loudest;
        for (let i = 0; i < samples.length; ++i) loudest = Math.max(loudest, Math.abs(samples[i]));
        seen.loudest = loudest;
        seen.blocks++;
    }

    // The ring: `ahead` buffers, silent at first, pass to the worklet and back; each one back is
    // counted as played, filled with the next block and sent again. When the worklet ran dry, one
    // more buffer joins the ring (up to `most`), filled with the next block at once.
    function throughWorklet() {
        const url = URL.createObjectURL(new Blob(['(' + blockPlayer.toString() + ')();'], {type : 'text/javascript'}));
        context.audioWorklet.addModule(url).then(function() {
            URL.revokeObjectURL(url);
            if (Module.busgameAudio !== context) return;
            const node = new AudioWorkletNode(context, 'busgame-block-player',
                                              {numberOfInputs : 0, numberOfOutputs : 1, outputChannelCount : [2]});
            function send(samples) {
                samples.set(mixed());
                node.port.postMessage(samples, [samples.buffer]);
            }
            node.port.onmessage = function(e) {
                if (typeof e.data === 'number') {
                    seen.dry = e.data;
                    if (seen.ahead < most) {
                        seen.ahead++;
                        send(new Float32Array(2 * frames));
                    }
                    return;
                }
                played(e.data);
                send(e.data);
            };
            node.connect(context.destination);
            for (; seen.ahead < ahead; seen.ahead++) {
                const samples = new Float32Array(2 * frames);
                node.port.postMessage(samples, [samples.buffer]);
            }
            Module.busgameAudioNode = node;
            seen.output = 'worklet';
        }).catch(function(e) {
            URL.revokeObjectURL(url);
            if (Module.busgameAudio !== context) return;
            Module.ccall('busgame_audio_worklet_refused', null, ['string'], [String((e && e.message) || e)]);
            throughScriptProcessor();
        });
    }

    // The older way: a processor on the main thread that pulls two blocks at a time, as the
    // buffer of 2048 frames it always had. One input, left unconnected: some browsers call a
    // processor without inputs only rarely.
    function throughScriptProcessor() {
        const node = context.createScriptProcessor(2 * frames, 1, 2);
        node.onaudioprocess = function(e) {
            const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
            for (let from = 0; from < left.length; from += frames) {
                const samples = mixed();
                for (let i = 0; i < frames; ++i) {
                    left[from + i] = samples[2 * i];
                    right[from + i] = samples[2 * i + 1];
                }
                played(samples);
            }
        };
        node.connect(context.destination);
        Module.busgameAudioNode = node;
        seen.output = 'script processor';
    }

    const worklet = !!context.audioWorklet && typeof AudioWorkletNode === 'function';
    if (worklet) {
        throughWorklet();
    } else {
        throughScriptProcessor();
    }
    if (window.busgameUserGesture) window.busgameResumeAudio();
    return worklet ? 1 : 0;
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
    const node = Module.busgameAudioNode;
    if (node) {
        node.onaudioprocess = null;
        if (node.port) node.port.onmessage = null;
        node.disconnect();
    }
    if (Module.busgameAudio) Module.busgameAudio.close().catch(function(){});
    Module.busgameAudio = Module.busgameAudioNode = undefined;
    window.busgameResumeAudio = undefined;
});

// clang-format on

}  // namespace

// The audio graph's callback: the next block of the output into its buffer.
extern "C" EMSCRIPTEN_KEEPALIVE int busgame_audio_fill(void* output) {
    return static_cast<app::web::WebAudioOutput*>(output)->fill();
}

// The block player worklet could not be loaded: the script processor plays instead.
extern "C" EMSCRIPTEN_KEEPALIVE void busgame_audio_worklet_refused(const char* why) {
    platform::log::warning("sound: the audio worklet did not start ({}): a script processor plays instead",
                           why);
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
    if (web_audio_start(out.get(), out->block(), kBlockFrames, kBlocksAhead, kMostBlocksAhead))
        platform::log::info(
            "sound: Web Audio at {} Hz through an audio worklet, starting with the first touch, "
            "click or key",
            rate);
    else
        platform::log::info(
            "sound: Web Audio at {} Hz through a script processor, as this browser has no audio "
            "worklet, starting with the first touch, click or key",
            rate);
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
