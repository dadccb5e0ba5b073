#pragma once

namespace engine {
class GameObject;
}

// The menu's channel buttons: a free video, more games, the privacy page, customer service,
// the language switch and an install button along the top, the age-rating badge in the top
// right corner, exit in the bottom right. Each is hidden until its ButtonMgr has asked the
// channel whether it shows.
class ChannelButtonsBuilder {
public:
    ChannelButtonsBuilder() = delete;

    static void Build(engine::GameObject* page);
};
