#pragma once

#include "platform/CommunityClient.h"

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
    CommunityClientFactory communityClient; // the community's service
    WebPictures& webPictures; // the community's pictures
    QString communityPage; // the community's own page, with more comics; may be empty
};

} // namespace ink
