/*
 * Runs one sequence of captures and releases through the common capture interface of five writable
 * objects, to show that they share the same rule: an event is sent only when the captured state
 * really changes, and captures are not counted.
 */
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/DataModel/Objects/CaptureSurface.h"

#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

using Orvex::Core::ICapture;
using Orvex::Tests::CEventLog;

TEST(CaptureProtocolTests, EveryWritableObjectBracketsAGestureWithoutNesting)
{
    Orvex::DataModel::CCaptureText text("a");
    Orvex::DataModel::Objects::CCaptureParam param;
    Orvex::DataModel::Objects::CCaptureString string;
    Orvex::DataModel::Objects::CCaptureCurve curve;
    Orvex::DataModel::Objects::CCaptureSurface surface;

    int index = 0;
    for (ICapture* object : std::initializer_list<ICapture*>{&text, &param, &string, &curve, &surface})
    {
        CEventLog log;
        log.Watch(object->GetCaptureEventProvider(), 'C');
        log.Watch(object->GetReleaseEventProvider(), 'R');
        EXPECT_FALSE(object->IsCaptured());

        // The calls are R C C R R C. The first release finds nothing captured and the repeated
        // calls change nothing, which leaves C, R and C. If captures were counted, the first
        // release after the two would not free the object.
        object->Release();
        object->Capture();
        object->Capture();
        const bool capturedBetween = object->IsCaptured();
        object->Release();
        object->Release();
        object->Capture();

        EXPECT_TRUE(capturedBetween) << "object " << index;
        EXPECT_TRUE(object->IsCaptured()) << "object " << index;
        EXPECT_EQ(log.Take(), "CRC") << "object " << index;
        ++index;
    }
}
