#include "platform/core/transform_watch.hpp"

#include <algorithm>

#include "platform/core/object.hpp"

namespace platform {

void TransformWatch::attach(Object& o) {
    detach();
    object_ = &o;
    Transform& t = o.transform();
    next_ = t.watches_;
    t.watches_ = this;
    // A stale transform reports no change until it is read: read it so that the next one counts.
    t.refresh();
}

void TransformWatch::detach() {
    if (!object_) return;
    Transform& t = object_->transform();
    for (TransformWatch** link = &t.watches_; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    if (filed_) std::erase(*list_, this);
    filed_ = false;
    object_ = nullptr;
    next_ = nullptr;
}

void TransformWatch::clear() {
    filed_ = false;
    if (object_) object_->transform().refresh();
}

void TransformWatch::file() {
    if (filed_) return;
    filed_ = true;
    list_->push_back(this);
}

}  // namespace platform
