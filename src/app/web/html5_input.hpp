#pragma once
// The page's input events, through emscripten's HTML5 API, handed to the WebApp: mouse and touch
// on the canvas, keys on the window, the page's visibility and the device's orientation.
namespace app::web {

class WebApp;

void listen_to_page(WebApp& app, const char* canvas);

}  // namespace app::web
