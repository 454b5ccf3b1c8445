/*
 * Carries storage calls from C++ into the page's localStorage and back. Each method copies its
 * name into a terminated string, calls one JavaScript function and turns the returned number into
 * a StorageStatus through status_of. The JavaScript catches exceptions and returns a code instead,
 * so none crosses into C++.
 */
#include "platform/store/local_storage_area.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// Status codes across the boundary: 0 ok, 1 full, 2 refused.
// clang-format off: the browser side, in JavaScript (== and != there: the macro splits === and !==).
EM_JS(int, busgame_storage_read, (const char* name, char** out), {
    try {
        // Reading this property can itself throw, so it sits inside the try.
        const storage = window.localStorage;
        if (!storage) return 2;
        const text = storage.getItem(UTF8ToString(name));
        if (text == null) {
            // HEAPU32 counts 4-byte words, so address 4096 is index 1024. A null pointer with code
            // 0 means the name holds nothing, unlike an empty text.
            HEAPU32[out >> 2] = 0;
            return 0;
        }
        // lengthBytesUTF8 leaves out the terminator: "é" needs 2 + 1 bytes. LocalStorageArea::read
        // frees the copy.
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        HEAPU32[out >> 2] = copy;
        return 0;
    } catch (e) {
        return 2;
    }
});

EM_JS(int, busgame_storage_write, (const char* name, const char* text, int size), {
    try {
        const storage = window.localStorage;
        if (!storage) return 2;
        // A string_view need not be terminated, so size bounds the read.
        storage.setItem(UTF8ToString(name), UTF8ToString(text, size));
        return 0;
    } catch (e) {
        // Browsers differ in how they report a full storage, so a known name or a legacy code is
        // enough.
        const quota = e && (e.name == 'QuotaExceededError' || e.name == 'NS_ERROR_DOM_QUOTA_REACHED' ||
                            e.code == 22 || e.code == 1014);
        return quota ? 1 : 2;
    }
});

EM_JS(int, busgame_storage_remove, (const char* name), {
    try {
        const storage = window.localStorage;
        if (!storage) return 2;
        // Removing an absent name is no error and gives 0.
        storage.removeItem(UTF8ToString(name));
        return 0;
    } catch (e) {
        return 2;
    }
});
// clang-format on

platform::StorageStatus status_of(int code) {
    if (code == 0) return platform::StorageStatus::ok;
    return code == 1 ? platform::StorageStatus::full : platform::StorageStatus::refused;
}

}  // namespace

namespace platform {

StorageStatus LocalStorageArea::read(std::string_view name, std::optional<std::string>& out) {
    char* text = nullptr;
    const StorageStatus status = status_of(busgame_storage_read(std::string(name).c_str(), &text));
    // Cleared first, so the caller's old text never survives a refusal or an absent name.
    out.reset();
    if (text) {
        out.emplace(text);
        std::free(text);
    }
    return status;
}

StorageStatus LocalStorageArea::write(std::string_view name, std::string_view text) {
    return status_of(
        busgame_storage_write(std::string(name).c_str(), text.data(), static_cast<int>(text.size())));
}

StorageStatus LocalStorageArea::remove(std::string_view name) {
    return status_of(busgame_storage_remove(std::string(name).c_str()));
}

}  // namespace platform
