#pragma once

#include "pdf_tavo/acces_fichiers.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

// Serves the page being printed and the files it may load, under the helper's own scheme; keeps
// the list of what it refused and of the allowed pictures that did not exist.
class Serveur_Pdf : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    Serveur_Pdf(const QByteArray &page, const Acces_Fichiers &acces, QObject *parent = nullptr);

    // Declares the scheme to the engine; once, before the application object exists.
    static void declarer_schema();

    void requestStarted(QWebEngineUrlRequestJob *requete) override;

    QStringList refus() const { return m_refus; }
    QStringList absents() const { return m_absents; }

private:
    QByteArray m_page;
    Acces_Fichiers m_acces;
    QStringList m_refus;
    QStringList m_absents;
};

// Stops every request that is not for the helper's scheme (the network above all), and keeps
// the addresses that the page asked for. Called on any of the engine's threads.
class Garde_Reseau : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &requete) override;

    QStringList refus() const;

private:
    mutable QMutex m_verrou;
    QStringList m_refus;
};
