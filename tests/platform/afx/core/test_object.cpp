// Run-time class information: lookup by name, dynamic creation, derivation and downcasts.
#include "afx.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Has class information but no creator, which makes it the case where creation by class or by name
// must return null.
class CTestShape : public CObject
{
    DECLARE_DYNAMIC(CTestShape)
};

class CTestCircle : public CTestShape
{
    DECLARE_DYNCREATE(CTestCircle)
public:
    // The default is not zero, so reading 7 back proves that a constructor ran on the created
    // object.
    int m_nRadius = 7;
};

// The only test class that is serializable, so it carries a real schema number.
class CTestLabel : public CObject
{
    DECLARE_SERIAL(CTestLabel)
};
}

// CTestLabel uses the lower-level macro, which takes the schema and the creator as arguments, so
// its CreateObject is defined by hand on the line after it.
IMPLEMENT_DYNAMIC(CTestShape, CObject)
IMPLEMENT_DYNCREATE(CTestCircle, CTestShape)
IMPLEMENT_RUNTIMECLASS(CTestLabel, CObject, 2 | VERSIONABLE_SCHEMA, CTestLabel::CreateObject)
CObject* PASCAL CTestLabel::CreateObject() { return new CTestLabel; }

TEST(RuntimeClass, RecordsNameSchemaAndBase)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CTestCircle);
    EXPECT_STREQ("CTestCircle", pClass->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(CTestCircle)), pClass->m_nObjectSize);
    // 0xFFFF marks a class without serialization; the IsSerializable checks further down give
    // false for this class and true for CTestLabel.
    EXPECT_EQ(0xFFFFu, pClass->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(CTestShape), pClass->GetBaseClass());
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CTestShape)->GetBaseClass());
    // CObject ends the chain of base classes with null, which is where a walk up the chain stops.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->GetBaseClass());
    EXPECT_EQ(2u | VERSIONABLE_SCHEMA, RUNTIME_CLASS(CTestLabel)->m_wSchema);
}

TEST(RuntimeClass, FindsRegisteredClassesByNarrowAndWideName)
{
    // Comparing pointers is enough, because a class has a single runtime record and the lookup
    // returns that record, not a copy.
    EXPECT_EQ(RUNTIME_CLASS(CTestCircle), CRuntimeClass::FromName("CTestCircle"));
    EXPECT_EQ(RUNTIME_CLASS(CTestLabel), CRuntimeClass::FromName(L"CTestLabel"));
    EXPECT_EQ(RUNTIME_CLASS(CObject), CRuntimeClass::FromName("CObject"));
    // Library classes register too.
    EXPECT_EQ(RUNTIME_CLASS(CFileException), CRuntimeClass::FromName(L"CFileException"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CTestNoSuchClass"));
    // The lookup is case-sensitive, and an unknown or null name gives null instead of an
    // exception.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("ctestcircle"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(static_cast<LPCSTR>(NULL)));
}

TEST(RuntimeClass, CreatesOnlyClassesWithDynamicCreation)
{
    // The caller owns the new object, so it goes straight into a unique_ptr and is deleted through
    // CObject.
    std::unique_ptr<CObject> circle(CRuntimeClass::CreateObject(L"CTestCircle"));
    // ASSERT stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(nullptr, circle);
    EXPECT_EQ(RUNTIME_CLASS(CTestCircle), circle->GetRuntimeClass());
    EXPECT_EQ(7, static_cast<CTestCircle*>(circle.get())->m_nRadius);

    std::unique_ptr<CObject> label(RUNTIME_CLASS(CTestLabel)->CreateObject());
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(label->IsSerializable());
    EXPECT_FALSE(circle->IsSerializable());

    EXPECT_EQ(nullptr, RUNTIME_CLASS(CTestShape)->CreateObject());
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CTestShape"));
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CTestNoSuchClass"));
}

TEST(RuntimeClass, DerivationKindOfAndDowncast)
{
    CTestCircle circle;
    CObject* pObject = &circle;
    EXPECT_TRUE(RUNTIME_CLASS(CTestCircle)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    // A class counts as derived from itself. The relation only runs upwards, so the next check,
    // from base to derived, is false.
    EXPECT_TRUE(RUNTIME_CLASS(CTestCircle)->IsDerivedFrom(RUNTIME_CLASS(CTestCircle)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsDerivedFrom(RUNTIME_CLASS(CTestCircle)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestCircle)->IsDerivedFrom(RUNTIME_CLASS(CTestLabel)));

    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CTestLabel)));

    // The cast tests the object's real class, not the static type of pObject: a circle passes as a
    // shape and as a circle, but not as a label. Null in gives null out.
    EXPECT_EQ(&circle, DYNAMIC_DOWNCAST(CTestShape, pObject));
    EXPECT_EQ(&circle, DYNAMIC_DOWNCAST(CTestCircle, pObject));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CTestLabel, pObject));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CTestShape, static_cast<CObject*>(NULL)));
}
