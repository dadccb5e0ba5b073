/*
 * Sends the text to the channel's toast and the in-game one, skipping whichever does not exist.
 */
#include "garage/GarageMessage.h"

#include "core/Config.h"
#include "hud/Toast.h"
#include "services/Constant.h"

void GarageMessage::Show(const std::string& sdkToast, const std::string& inGameToast) {
    if (Constant* channel = Constant::instance.get()) channel->showTip(sdkToast);
    if (Toast* toast = Config::myToast.get()) toast->showToast(inGameToast);
}
