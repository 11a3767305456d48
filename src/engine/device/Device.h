#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dj {

// Local date and time, broken down, with .NET-style ticks (100 ns since
// 1 January of year 1) for the save files.
struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t ticks = 0;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // The local time `ticks` stand for (negative ticks: 1 January of year 1).
    static LocalDateTime fromTicks(std::int64_t ticks);
    // This time `seconds` later (or earlier, if negative).
    LocalDateTime plusSeconds(std::int64_t seconds) const {
        return fromTicks(ticks + seconds * kTicksPerSecond);
    }
    // "2025-03-04T15:20:07": ISO 8601, local time, whole seconds.
    std::string iso8601() const;
    // The time of an ISO 8601 text of that form; nothing if it is not one.
    static std::optional<LocalDateTime> parseIso8601(std::string_view text);

    bool operator==(const LocalDateTime&) const = default;
};

// What the game asks of the phone. The desktop backend answers from SDL and
// the file system; tests use BasicDevice with folders of their own.
class Device {
  public:
    virtual ~Device() = default;

    // The app's persistent data folder, without a trailing slash.
    virtual std::string dataPath() const = 0;
    // A text resource packaged with the app, by path relative to the assets folder.
    virtual std::optional<std::string> readResource(const std::string& path) const = 0;
    // Two-letter lower-case code of the system language, such as "en".
    virtual std::string systemLanguage() const = 0;
    virtual void setSleepTimeout(int timeout) = 0;  // -1: never sleep
    virtual LocalDateTime localNow() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    // A short buzz of the phone, where it has one.
    virtual void vibrate(int milliseconds) = 0;
};

// A device made of plain settings; also the base of the desktop one.
class BasicDevice : public Device {
  public:
    std::string dataPath() const override { return dataPath_; }
    std::optional<std::string> readResource(const std::string& path) const override;
    std::string systemLanguage() const override { return language_; }
    void setSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
    LocalDateTime localNow() const override;
    void openUrl(const std::string& url) override { openedUrls_.push_back(url); }
    void vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }

    void setDataPath(std::string path) { dataPath_ = std::move(path); }
    void setAssetsPath(std::string path) { assetsPath_ = std::move(path); }
    const std::string& assetsPath() const { return assetsPath_; }
    void setLanguage(std::string code) { language_ = std::move(code); }
    // Fixes the clock, for tests.
    void setLocalNow(std::optional<LocalDateTime> now) { fixedNow_ = now; }
    int sleepTimeout() const { return sleepTimeout_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::vector<int>& vibrations() const { return vibrations_; }

    static LocalDateTime systemLocalNow();

  private:
    std::string dataPath_ = ".";
    std::string assetsPath_ = "assets";
    std::string language_ = "en";
    int sleepTimeout_ = 0;
    std::optional<LocalDateTime> fixedNow_;
    std::vector<std::string> openedUrls_;
    std::vector<int> vibrations_;
};

}  // namespace dj
