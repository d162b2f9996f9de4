// Synchronisation objects shared between two threads.
#include "afx.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
// Two threads add to a plain counter through the lock; lost updates show a broken lock.
long CountUnder(CSyncObject& lock)
{
    // Both threads do this many rounds, so a working lock gives 2 * 20000 = 40000.
    const int kRounds = 20000;
    // volatile forces a real read and write in each round but makes neither atomic; only the lock
    // protects the sum.
    volatile long counter = 0;
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i)
        {
            CSingleLock guard(&lock, TRUE);
            long v = counter;
            // Gives up the time slice between the read and the write, so a lock that lets both
            // threads in would very likely lose updates.
            if (i % 1000 == 0)
                ::Sleep(0);
            counter = v + 1;
        }
    };
    std::thread other(work);
    work();
    // The join has to come before counter is read and before the locals used by the thread go
    // away.
    other.join();
    return counter;
}

// TRUE when another thread can take the object right now.
bool OtherThreadCanLock(CSyncObject& lock)
{
    bool locked = false;
    // A separate thread is needed because critical sections and mutexes let their owner in again.
    // The guard releases whatever it took when the lambda ends.
    std::thread([&] {
        CSingleLock attempt(&lock);
        locked = attempt.Lock(0) != FALSE;
    }).join();
    return locked;
}
}

TEST(Sync, CriticalSectionAndMutexSerialiseTwoThreads)
{
    CCriticalSection section;
    EXPECT_EQ(40000, CountUnder(section));
    CMutex mutex;
    EXPECT_EQ(40000, CountUnder(mutex));
}

TEST(Sync, SingleLockHoldsUntilUnlockOrScopeEnd)
{
    CCriticalSection section;
    CMutex mutex;
    for (CSyncObject* pObject : {static_cast<CSyncObject*>(&section), static_cast<CSyncObject*>(&mutex)})
    {
        {
            CSingleLock lock(pObject, TRUE);
            EXPECT_TRUE(lock.IsLocked());
            EXPECT_FALSE(OtherThreadCanLock(*pObject));
            EXPECT_TRUE(lock.Unlock());
            EXPECT_FALSE(lock.IsLocked());
            EXPECT_TRUE(OtherThreadCanLock(*pObject));
            // Locked again so that the end of the scope has something to release.
            EXPECT_TRUE(lock.Lock());
        }
        EXPECT_TRUE(OtherThreadCanLock(*pObject));
    }
}

TEST(Sync, EventAndSemaphore)
{
    // Starts unsignalled and is reset by hand, so it stays signalled after a successful Lock until
    // ResetEvent.
    CEvent done(FALSE, TRUE);
    EXPECT_FALSE(done.Lock(0));
    std::thread([&] { done.SetEvent(); }).join();
    EXPECT_TRUE(done.Lock(0));
    done.ResetEvent();
    EXPECT_FALSE(done.Lock(0));

    CSemaphore slots(2, 2);
    // The first two take both slots at once; the third is built without locking and gets in only
    // after one is released.
    CSingleLock first(&slots, TRUE), second(&slots, TRUE), third(&slots);
    EXPECT_FALSE(third.Lock(0));
    first.Unlock();
    EXPECT_TRUE(third.Lock(0));
}
