#pragma once
// The test classes of the purchasing program, run one after the other by main.cpp.

class QObject;

QObject* makePurchaseOrdersTest();
QObject* makePurchaseOrderWindowTest();
