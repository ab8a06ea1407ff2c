#pragma once

#include "platform/TwitterClient.h"

#include <QString>
#include <functional>

namespace ink {

class NativeServices;
class PngCodec;
class Stage;
class Storage;
class WebPictures;

// What the editor needs from its surroundings; everything outlives the editor.
struct EditorServices {
    Stage& stage;
    const Storage& storage;
    NativeServices& native;
    QString adUnitId; // the banner's ad unit; may be empty
    std::function<double()> random; // uniform in [0, 1)
    PngCodec& png; // decodes off the UI thread, completing on it
    TwitterClientFactory twitterClient; // the community account's client
    WebPictures& webPictures; // the community's pictures
    QString twitterAccountPage; // the community account's page; may be empty
};

} // namespace ink
