// The error box of a failed save.
#include "core/file_failure.h"

#include "core/system_values.h"
#include "platform/file_layer.h"
#include "core/core_state.h"
#include "core/message_boxes.h"

namespace planorex {

std::string IoFailureCause(int code) {
    switch (code) {
        case kIoDiskFull:
            return "the disk is full";
        case kIoAccessDenied:
            return "no permission";
        case kIoPathNotFound:
            return "the folder does not exist";
        case kIoFileNotFound:
            return "the file was not found";
        case kIoTooManyOpenFiles:
            return "too many files are open";
        default:
            return "I/O error " + std::to_string(code);
    }
}

void ShowSaveFailure(CoreState& state, const std::string& storedName, int code) {
    ShowErrorBox(state, "Cannot save " + storedName + ": " + IoFailureCause(code) + ".");
    state.values.Integer(kIoStatus) = code;
}

}  // namespace planorex
