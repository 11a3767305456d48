#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/services/NotificationFile.h"
#include "engine/services/NotificationService.h"

namespace dj {

namespace nrbf {
class DataFolder;
}

// Shows delivered notifications on the desktop, where it can.
class NotificationPresenter {
  public:
    virtual ~NotificationPresenter() = default;
    virtual void show(int id, const Notification& notification) = 0;
    virtual void close(int id) = 0;
};

struct LocalNotificationSettings {
    // False: the service cannot tell a notification's status, as some phones
    // cannot; every check answers unknown.
    bool reportsStatus = true;
};

// The desktop's notification service, which behaves like a phone's: the
// notifications it holds live in a file of their own in the data folder, so a
// scheduled one outlasts the app. A notification whose fire time has come by
// the wall clock is delivered: at load, in tick() and before a status check;
// it is then shown through the presenter (if any) until it is cancelled.
//
// Every change is written to the file at once, atomically, through the data
// folder's one writer (setFolder; by itself it writes as the folder's only
// user). A file that cannot be read is set aside under a new name and
// replaced; a file that cannot be written leaves the service working from
// memory, with the reason in lastError().
class LocalNotificationService : public NotificationService {
  public:
    static constexpr const char* kFileName = "/Notifications.txt";

    // The file is no larger than this.
    static constexpr std::size_t kMaxFileSize = 1 << 20;

    explicit LocalNotificationService(const Device& device, NotificationPresenter* presenter = nullptr,
                                      LocalNotificationSettings settings = {});
    ~LocalNotificationService() override;

    // The data folder's rules for its file: who writes, what room is kept.
    // Outlives the service.
    void setFolder(nrbf::DataFolder* folder) { folder_ = folder; }

    void setPresenter(NotificationPresenter* presenter) { presenter_ = presenter; }
    // Reads the file (if there is one) and delivers what has come due.
    void load();
    // Delivers what has come due since the last look; looks once a second.
    void tick(double realDelta);

    void registerChannel(const NotificationChannel& channel) override;
    int sendNotification(const Notification& notification, const std::string& channelId) override;
    NotificationStatus checkStatus(int id) override;
    void cancelAllDisplayed() override;
    void cancelAll() override;

    const std::vector<NotificationChannel>& channels() const { return state_.channels; }
    const std::vector<StoredNotification>& notifications() const { return state_.notifications; }
    // The notifications still waiting for their fire time.
    std::vector<StoredNotification> pending() const;
    std::string path() const;
    const std::string& lastError() const { return lastError_; }
    // Where an unreadable file was moved at load; empty if none was.
    const std::string& setAsidePath() const { return setAsidePath_; }

  private:
    void deliverDue();
    void save();
    nrbf::DataFolder& folder();

    const Device& device_;
    NotificationPresenter* presenter_;
    LocalNotificationSettings settings_;
    NotificationFile state_;
    double sinceLook_ = 0.0;
    std::string lastError_;
    std::string setAsidePath_;
    nrbf::DataFolder* folder_ = nullptr;
    std::unique_ptr<nrbf::DataFolder> own_;
};

}  // namespace dj
