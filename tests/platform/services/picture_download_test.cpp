// Picture downloads: good, slow, too large and broken answers from a local HTTP server, and the
// file addresses that may be read (inside the content folder, links followed) and those refused.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/core/main_thread_queue.hpp"
#include "platform/services/picture_download.hpp"
#include "support/local_http_server.hpp"

namespace platform::services {
namespace {

using namespace std::chrono_literals;
using platform::test::LocalHttpServer;

// A 2x1 PNG: one red and one blue pixel.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
    "\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\x00\x04"
    "\xff\x01\x07\x00\x01\xff\xe2\x23\x9e\x59\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// Builds a small folder tree for each test: a picture inside the content folder, which may be
// read, and one next to that folder, which may not.
class PictureDownloadTest : public ::testing::Test {
protected:
    PictureDownloadTest() {
        root = std::filesystem::path(::testing::TempDir()) /
               ("pictures-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content" / "ads");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before it is used. Binary mode matters because the PNG contains newline bytes that text
        // mode could change.
        std::ofstream(root / "content" / "ads" / "ok.png", std::ios::binary) << kPng;
        // A valid picture on purpose: when it is refused, the reason must be where it lies and not
        // what it contains.
        std::ofstream(root / "secret.png", std::ios::binary) << kPng;
    }
    ~PictureDownloadTest() override { std::filesystem::remove_all(root); }

    // Turns the asynchronous download into a plain call that waits for the result, so each check
    // reads as one line. Settings without a folder get the content folder of the test.
    PictureResult fetch(const std::string& address, PictureDownloadSettings settings = {}) {
        if (settings.allowed_folder.empty()) settings.allowed_folder = root / "content";
        PictureDownload download(queue, settings);
        std::optional<PictureResult> result;
        download.fetch(address, [&](PictureResult r) { result = std::move(r); });
        // The loop drains the queue because the answer is delivered through it. After 20 s without
        // one the caller gets a null picture with "no answer", so a lost callback ends the test
        // instead of hanging it.
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!result && std::chrono::steady_clock::now() < end) {
            queue.drain();
            std::this_thread::sleep_for(1ms);
        }
        return result.value_or(PictureResult{nullptr, "no answer"});
    }

    std::filesystem::path root;
    MainThreadQueue queue;
};

TEST_F(PictureDownloadTest, AnswersOfALocalServer) {
    LocalHttpServer server([&](httplib::Server& s, LocalHttpServer& self) {
        s.Get("/good.png",
              [](const httplib::Request&, httplib::Response& r) { r.set_content(kPng, "image/png"); });
        s.Get("/text",
              [](const httplib::Request&, httplib::Response& r) { r.set_content("<html/>", "text/html"); });
        s.Get("/huge.png", [](const httplib::Request&, httplib::Response& r) {
            // 70 bytes of PNG plus 65,536 of padding are far above the 4096 byte cap set below.
            // The body begins as a valid picture, so only its size stands out.
            r.set_content(kPng + std::string(64 * 1024, 'x'), "image/png");
        });
        s.Get("/slow.png", [&self](const httplib::Request&, httplib::Response& r) {
            // The answer is held back until the server is released, which leaves the download to
            // run into its 300 ms time limit.
            self.wait_released();
            r.set_content(kPng, "image/png");
        });
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    });
    const PictureResult good = fetch(server.url("/good.png"));
    ASSERT_TRUE(good.picture) << good.error;
    EXPECT_EQ(good.picture->width, 2);
    EXPECT_EQ(good.picture->height, 1);
    // Two pixels at four bytes each: the source has no alpha channel, but the result does.
    EXPECT_EQ(good.picture->rgba.size(), 8u);
    EXPECT_EQ(good.picture->rgba[0], 255);  // red first

    // The good picture is only 70 bytes, so these limits are tight for the bad answers without
    // being too small for a normal small picture.
    PictureDownloadSettings capped;
    capped.limits.max_body_bytes = 4096;
    capped.limits.total_timeout_ms = 300;
    // Four different failures: content that is not a picture, a body over the cap, an answer that
    // is too late and an HTTP error status. Each must give a reason as well as no picture.
    for (const char* path : {"/text", "/huge.png", "/slow.png", "/missing.png"}) {
        const PictureResult bad = fetch(server.url(path), capped);
        EXPECT_FALSE(bad.picture) << path;
        EXPECT_FALSE(bad.error.empty()) << path;
    }
    PictureDownloadSettings few_pixels;
    // The picture has two pixels, one more than allowed. The same address worked above with the
    // default settings, so the cap alone makes the difference.
    few_pixels.max_pixels = 1;
    EXPECT_FALSE(fetch(server.url("/good.png"), few_pixels).picture) << "the pixel cap";
}

TEST_F(PictureDownloadTest, FileAddressesMustStayInsideTheContentFolder) {
    // The path of the link lies inside the content folder but its target does not, so a check of
    // the path text alone would let it through.
    std::filesystem::create_symlink(root / "secret.png", root / "content" / "ads" / "link.png");
    // A relative file address is resolved against the content folder; the next line reaches the
    // same file by its absolute path.
    EXPECT_TRUE(fetch("file:ads/ok.png").picture);
    EXPECT_TRUE(fetch("file://" + (root / "content" / "ads" / "ok.png").string()).picture);
    // Besides paths that leave the folder, the list has an escaped name (%6F is "o", so decoding
    // it would lead to the existing ok.png), a scheme that is not supported, a path without a
    // scheme and an empty address.
    const std::string refused[] = {
        "file://" + (root / "secret.png").string(),
        "file:ads/../../secret.png",
        "file:ads/link.png",  // a link out of the folder
        "file://" + (root / "content" / "ads" / "%6Fk.png").string(),
        "ftp://127.0.0.1/ok.png",
        "/etc/hostname",
        "",
    };
    for (const std::string& address : refused) {
        const PictureResult r = fetch(address);
        EXPECT_FALSE(r.picture) << address;
        EXPECT_FALSE(r.error.empty()) << address;
    }
}

}  // namespace
}  // namespace platform::services
