#include "testing/BalancedGallery.h"

namespace publish::testing {

bool BalancedGallery::startInstances(int count) {
    std::vector<quint16> ports;
    for (int i = 0; i < count; ++i) {
        instances_.push_back(std::make_unique<ServiceProcess>(
            QStringList{QStringLiteral("--database"), postgres_.address(QStringLiteral("gallery"))}));
        if (!instances_.back()->start()) {
            error_ = instances_.back()->error();
            return false;
        }
        ports.push_back(instances_.back()->port());
    }
    if (balancer_.start(ports))
        return true;
    error_ = balancer_.error();
    return false;
}

bool BalancedGallery::start(int instances) {
    if (!postgres_.start() || !postgres_.createDatabase(QStringLiteral("gallery"))) {
        error_ = postgres_.error();
        return false;
    }
    return startInstances(instances);
}

} // namespace publish::testing
