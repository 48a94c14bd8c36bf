#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/client/web_image.h"
#include "base/callback.h"
#include "base/task.h"

namespace Velmor::Utils {

using WebImagePtr = std::shared_ptr<const WebImage>;

/// The whole of a downloaded picture, held at its centre.
struct WebSprite {
    WebImagePtr Texture;
    float PivotX = 0.5f;
    float PivotY = 0.5f;
};

using WebSpritePtr = std::shared_ptr<const WebSprite>;

/// Downloads pictures from http and https addresses, at most three at a time. Requests for one address share a
/// download, and the caches last for the whole run. A failure, or a picture that does not decode, is logged, calls
/// nobody back and is not kept. Main thread only.
class SimpleImageLoader {
public:
    using LoaderPtr = std::shared_ptr<SimpleImageLoader>;

    static constexpr int MAX_DOWNLOADS = 3;

    /// Gives no loader when the address is blank or a cache has answered at once.
    static LoaderPtr Load(const std::string& url, Callback<const WebImagePtr&> callback, bool cache);
    /// `cache` speaks of the sprite only: the picture under it is always cached.
    static LoaderPtr LoadSprite(const std::string& url, Callback<const WebSpritePtr&> callback, bool cache);

    const std::string& Url() const { return _url; }

private:
    SimpleImageLoader(std::string url, Callback<const WebImagePtr&> callback, bool useCache);

    static Task Run(LoaderPtr owner);
    static TaskOf<WebImagePtr> Download(LoaderPtr owner);

    std::string _url;
    Callback<const WebImagePtr&> _callback;
    bool _useCache;
    /// The loaders that have joined this one's download.
    std::vector<LoaderPtr> _parasiteLoaders;
};

}  // namespace Velmor::Utils
