#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// Process-wide device services: the persistent data folder, the frame rate the game asks for,
// the platform's identity and quitting.
class Application {
public:
    static const std::string& persistentDataPath() { return persistentDataPath_; }
    static void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static const std::string& platform() { return platform_; }
    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool headless) { headless_ = headless; }
    // False when no frame is ever drawn (a headless run without --screenshot): work that only
    // changes how things look (a shadow's place, a lamp's light) may then be skipped, as long as
    // nothing the game decides or traces reads it.
    static bool showsPictures() { return showsPictures_; }
    static void SetShowsPictures(bool shows) { showsPictures_ = shows; }
    // Asks the current runtime to stop after this frame.
    static void Quit();
    // Heard once when the process ends normally, while every scene still stands, so the game can
    // store what it keeps in memory. Returns an id for RemoveQuitListener.
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int id);
    // The application calls this at a normal end, before it closes the preferences store.
    static void NotifyQuit();

private:
    static inline std::string persistentDataPath_ = ".";
    static inline std::string platform_ = "LinuxPlayer";
    static inline int targetFrameRate_ = -1;
    static inline bool headless_ = true;
    static inline bool showsPictures_ = true;
    static inline std::map<int, std::function<void()>> quitListeners_;
    static inline int nextListener_ = 0;
};

}  // namespace engine
