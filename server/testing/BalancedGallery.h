#pragma once

#include "testing/Balancer.h"
#include "testing/PostgresServer.h"
#include "testing/ServiceProcess.h"

#include <memory>
#include <vector>

namespace publish::testing {

// The scaled-out service: a PostgreSQL server, instances of velmora-publish on one database of it,
// and HAProxy in front of them.
class BalancedGallery {
public:
    // Starts everything; false with error() naming the part that failed.
    bool start(int instances);
    quint16 port() const { return balancer_.port(); }
    ServiceProcess& instance(size_t index) { return *instances_[index]; }
    QString error() const { return error_; }

private:
    bool startInstances(int count);

    PostgresServer postgres_;
    std::vector<std::unique_ptr<ServiceProcess>> instances_;
    Balancer balancer_;
    QString error_;
};

} // namespace publish::testing
