/*
 * Answers a request for a picture from a cache or by a download that other requests for the same
 * address may join. Load either calls back at once, hangs the new loader on the one already
 * downloading, or starts Run, which awaits Download and then serves its own callback and the
 * joined ones. Sprites are a thin layer over this: LoadSprite asks Load for the picture and wraps
 * it. The caches, the table of running downloads and the count of used slots are shared by the
 * loaders without a lock.
 */
#include "backend/client/simple_image_loader.h"

#include <unordered_map>

#include "backend/client/debug_logger.h"
#include "base/clock.h"
#include "base/run_on_worker.h"
#include "base/text.h"
#include "platform/net/http.h"

namespace Velmor::Utils {
namespace {

std::unordered_map<std::string, WebImagePtr> textures;
std::unordered_map<std::string, WebSpritePtr> sprites;
std::unordered_map<std::string, std::weak_ptr<SimpleImageLoader>> activeLoaders;
int downloads = 0;

/// One of the few downloads that may run at once.
struct DownloadSlot {
    DownloadSlot() { ++downloads; }
    DownloadSlot(const DownloadSlot&) = delete;
    ~DownloadSlot() { --downloads; }
};

// try_emplace keeps a sprite that is already there, so two cached requests joined to one download
// end up with the same object.
WebSpritePtr SpriteFor(const std::string& url, const WebImagePtr& texture, bool cache) {
    const auto sprite = std::make_shared<const WebSprite>(WebSprite{texture});
    return cache ? sprites.try_emplace(url, sprite).first->second : sprite;
}

}  // namespace

SimpleImageLoader::SimpleImageLoader(std::string url, Callback<const WebImagePtr&> callback, bool useCache)
    : _url(std::move(url)), _callback(std::move(callback)), _useCache(useCache) {}

SimpleImageLoader::LoaderPtr SimpleImageLoader::Load(const std::string& url, Callback<const WebImagePtr&> callback,
                                                     bool cache) {
    if (Trim(url).empty()) return nullptr;
    if (cache && textures.contains(url)) {
        callback(WebImagePtr(textures[url]));
        return nullptr;
    }

    const LoaderPtr loader(new SimpleImageLoader(url, std::move(callback), cache));
    // The table holds weak pointers, so it keeps no loader alive; Run's parameter does that. A new
    // address gives an empty entry here, whose lock is null.
    if (const LoaderPtr owner = activeLoaders[url].lock()) {
        owner->_parasiteLoaders.push_back(loader);
    } else {
        activeLoaders[url] = loader;
        Run(loader);
    }
    return loader;
}

SimpleImageLoader::LoaderPtr SimpleImageLoader::LoadSprite(const std::string& url,
                                                           Callback<const WebSpritePtr&> callback, bool cache) {
    if (cache && sprites.contains(url)) {
        callback(WebSpritePtr(sprites[url]));
        return nullptr;
    }
    return Load(
        url, [=](const WebImagePtr& texture) { callback(SpriteFor(url, texture, cache)); }, true);
}

Task SimpleImageLoader::Run(LoaderPtr owner) {
    const WebImagePtr texture = co_await Download(owner);
    // Before the callbacks, so that one of them that asks again does not join a download that is over.
    activeLoaders.erase(owner->_url);
    const std::vector<LoaderPtr> joined = std::exchange(owner->_parasiteLoaders, {});
    if (!texture) co_return;

    if (owner->_useCache) textures[owner->_url] = texture;
    // Emptied as it is called, so a loader that its caller keeps no longer holds what the callback
    // captured.
    std::exchange(owner->_callback, nullptr)(texture);
    for (const LoaderPtr& loader : joined) std::exchange(loader->_callback, nullptr)(texture);
}

TaskOf<WebImagePtr> SimpleImageLoader::Download(LoaderPtr owner) {
    while (downloads >= MAX_DOWNLOADS) co_await NextFrame();
    // No suspension lies between the check above and this, so the limit holds. If two waiters wake
    // to one free slot, the first takes it and the second waits another frame.
    const DownloadSlot slot;

    // The address is copied, so the worker thread touches neither the loader nor the tables above.
    auto get = [url = owner->_url](std::stop_token stop) {
        return HttpGet(url, {.MaxBodyBytes = WebImage::MAX_BYTES}, std::move(stop));
    };
    HttpResponse response = co_await RunOnWorker(std::move(get));

    if (response.Succeeded()) {
        std::optional<WebImage> image = WebImage::FromFile(std::move(response.Body));
        // A header can be right over a body that is not.
        if (image && PictureDecoder::IsSet()) image->Picture = PictureDecoder::Run(image->File);
        if (image && (image->Picture || !PictureDecoder::IsSet()))
            co_return std::make_shared<const WebImage>(std::move(*image));
        response.Error = "invalid image";
    }
    DebugLogger::Log("[SimpleImageLoader] Error loading image: {0} - {1}", owner->_url, response.Error);
    co_return nullptr;
}

}  // namespace Velmor::Utils
