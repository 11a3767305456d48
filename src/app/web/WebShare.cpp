/*
 * Draws the requested picture off screen, saves it as a PNG and passes its path with the texts to
 * the page's script. The script's answer comes back as a string that decides the result: two words
 * mean success, and other text becomes the error message.
 */
#include "app/web/WebShare.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/render/RenderBackend.h"

namespace dj {

namespace {
// "shared", "downloaded", or why nothing could be done; the caller frees it.
EM_JS(char*, handToPage, (const char* path, const char* title, const char* text, const char* link), {
    var said;
    try {
        // The answer is converted as soon as the call returns, so the page's function has to give
        // its string directly.
        said = Module['driftjumpShare'] ? Module['driftjumpShare'](UTF8ToString(path), UTF8ToString(title),
                                                                   UTF8ToString(text), UTF8ToString(link))
                                        : 'the page cannot share';
    } catch (e) {
        said = 'the page could not share: ' + e;
    }
    return stringToNewUTF8(said);
});
}  // namespace

ShareResult WebShareService::share(const ShareRequest& request) {
    std::unique_ptr<RenderBackend> target = app_.pictureTarget(request.width, request.height);
    if (!target || !request.draw) return {ShareResult::State::Failed, {}, {}, "cannot make the picture"};
    target->beginFrame(Color::rgb(0x000000));
    request.draw(*target);
    // In the page's memory only: the page reads it and removes it.
    const std::string path = "/tmp/driftjump-share.png";
    if (!target->savePng(path)) return {ShareResult::State::Failed, {}, {}, "cannot write the picture"};
    char* said = handToPage(path.c_str(), request.title.c_str(), request.text.c_str(), request.link.c_str());
    const std::string answer = said ? said : "";
    // stringToNewUTF8 allocates with malloc, so the text is copied into answer before it is freed
    // here.
    std::free(said);
    if (answer == "shared" || answer == "downloaded") return {ShareResult::State::Handed, answer, {}, {}};
    return {ShareResult::State::Failed, {}, {}, answer};
}

}  // namespace dj
