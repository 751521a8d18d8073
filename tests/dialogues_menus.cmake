# The configuration and history dialogs.
tavorel_test(tst_configuration SOURCES tst_configuration.cpp)
tavorel_test(tst_historique SOURCES tst_historique.cpp)
