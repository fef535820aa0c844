<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>AboutDialog</name>
    <message>
        <source>VERSION %1</source>
        <translation>VERSION %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>HARDWARE DETAILS</source>
        <translation>DÉTAILS DU MATÉRIEL</translation>
    </message>
    <message>
        <source>ORBIK SERIES CONTROL SOFTWARE</source>
        <translation>LOGICIEL DE CONTRÔLE DE LA SÉRIE ORBIK</translation>
    </message>
    <message>
        <source>DESIGNED AND BUILT BY TARSEL AUDIO</source>
        <translation>CONÇU ET FABRIQUÉ PAR TARSEL AUDIO</translation>
    </message>
    <message>
        <source>ALL RIGHTS RESERVED</source>
        <translation>TOUS DROITS RÉSERVÉS</translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
</context>
<context>
    <name>HardwareDetailsMenu</name>
    <message>
        <source>HARDWARE DETAILS</source>
        <translation>DÉTAILS DU MATÉRIEL</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>MODÈLE</translation>
    </message>
    <message>
        <source>SERIAL #</source>
        <translation>N° DE SÉRIE</translation>
    </message>
    <message>
        <source>FIRMWARE</source>
        <translation>MICROLOGICIEL</translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation>ÉTAT</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>INCONNU</translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation>RETIRER</translation>
    </message>
</context>
<context>
    <name>HardwareSetupDialog</name>
    <message>
        <source>Import Hardware List</source>
        <translation>Importer une liste de matériel</translation>
    </message>
    <message>
        <source>Hardware List (*.%1)</source>
        <translation>Liste de matériel (*.%1)</translation>
    </message>
    <message>
        <source>IMPORT HARDWARE LIST</source>
        <translation>IMPORTER UNE LISTE DE MATÉRIEL</translation>
    </message>
    <message>
        <source>THIS FILE IS NOT A READABLE HARDWARE LIST:
%1</source>
        <translation>CE FICHIER N&apos;EST PAS UNE LISTE DE MATÉRIEL LISIBLE :
%1</translation>
    </message>
    <message>
        <source>Export Hardware List</source>
        <translation>Exporter une liste de matériel</translation>
    </message>
    <message>
        <source>EXPORT HARDWARE LIST</source>
        <translation>EXPORTER LA LISTE DE MATÉRIEL</translation>
    </message>
    <message>
        <source>THE HARDWARE LIST COULD NOT BE WRITTEN TO:
%1</source>
        <translation>LA LISTE DE MATÉRIEL N&apos;A PAS PU ÊTRE ÉCRITE DANS :
%1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>48V MASTER BYPASS (ENABLE)</source>
        <translation>CONTOURNEMENT 48V GÉNÉRAL (ACTIVER)</translation>
    </message>
    <message>
        <source>48V MASTER BYPASS (DISABLE)</source>
        <translation>CONTOURNEMENT 48V GÉNÉRAL (DÉSACTIVER)</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER
CAPABILITIES ON THE ENTIRE ORBIK SYSTEM.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT D&apos;ACTIVER L&apos;ALIMENTATION FANTÔME 48V
SUR TOUT LE SYSTÈME ORBIK.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO DISABLE 48V PHANTOM POWER
CAPABILITIES ON THE ENTIRE ORBIK SYSTEM.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT DE DÉSACTIVER L&apos;ALIMENTATION FANTÔME 48V
SUR TOUT LE SYSTÈME ORBIK.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation>CONTINUER</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>HARDWARE SETUP MENU</source>
        <translation>MENU DE CONFIGURATION DU MATÉRIEL</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>48V ALLOW</source>
        <translation>AUTORISER 48V</translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation>ENTRÉE</translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation>SORTIE</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>EXPORTER</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation>IMPORTER</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>DIGITAL RACK NUMBERS</source>
        <translation>NUMÉROS DE RACK NUMÉRIQUES</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;48V MASTER</source>
        <translation>&lt;html&gt;&lt;head/&gt;48V GÉNÉRAL</translation>
    </message>
    <message>
        <source>USER PREFERENCES</source>
        <translation>PRÉFÉRENCES UTILISATEUR</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Fenêtre principale</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Reset Window Size</source>
        <translation>Réinitialiser la taille de la fenêtre</translation>
    </message>
    <message>
        <source>HARDWARE</source>
        <translation>MATÉRIEL</translation>
    </message>
    <message>
        <source>CLEAR ALL PATHS</source>
        <translation>TOUT EFFACER</translation>
    </message>
    <message>
        <source>BANK</source>
        <translation>BANQUE</translation>
    </message>
    <message>
        <source>FRONT INPUTS</source>
        <translation>ENTRÉES AVANT</translation>
    </message>
    <message>
        <source>FRONT OUTPUTS</source>
        <translation>SORTIES AVANT</translation>
    </message>
    <message>
        <source>MUTE ALL</source>
        <translation>TOUT COUPER</translation>
    </message>
    <message>
        <source>SLEEPING</source>
        <translation>EN VEILLE</translation>
    </message>
    <message>
        <source>AWAKE</source>
        <translation>ACTIF</translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation>RÉGLAGES</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>SUPPRIMER</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>MODIFIER</translation>
    </message>
    <message>
        <source>DONE</source>
        <translation>TERMINÉ</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NOUVEAU</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>ROUTINGS</source>
        <translation>ROUTAGES</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>DOSSIER</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation>IMPORTER</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>EXPORTER</translation>
    </message>
    <message>
        <source>EMPTY</source>
        <translation>VIDE</translation>
    </message>
    <message>
        <source>ABOUT ORBIK APP</source>
        <translation>À PROPOS D&apos;ORBIK APP</translation>
    </message>
    <message>
        <source>SOFTWARE UPDATE</source>
        <translation>MISE À JOUR DU LOGICIEL</translation>
    </message>
    <message>
        <source>FIRMWARE UPDATE</source>
        <translation>MISE À JOUR DU MICROLOGICIEL</translation>
    </message>
    <message>
        <source>DIGITAL MANUAL</source>
        <translation>MANUEL NUMÉRIQUE</translation>
    </message>
    <message>
        <source>RESTORE TO FACTORY</source>
        <translation>RÉGLAGES D&apos;USINE</translation>
    </message>
    <message>
        <source>CONTACT SUPPORT</source>
        <translation>CONTACTER LE SUPPORT</translation>
    </message>
    <message>
        <source>MULTI-UNIT SETUP</source>
        <translation>CONFIGURATION MULTI-UNITÉS</translation>
    </message>
    <message>
        <source>VN SETUP</source>
        <translation>CONFIGURATION VN</translation>
    </message>
    <message>
        <source>USER PREFERENCES</source>
        <translation>PRÉFÉRENCES UTILISATEUR</translation>
    </message>
    <message>
        <source>QUICKSTRIP SETUP</source>
        <translation>CONFIGURATION QUICKSTRIP</translation>
    </message>
    <message>
        <source>ALWAYS ON TOP</source>
        <translation>TOUJOURS AU PREMIER PLAN</translation>
    </message>
    <message>
        <source>QUIT APPLICATION</source>
        <translation>QUITTER L&apos;APPLICATION</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>CHEMIN</translation>
    </message>
    <message>
        <source>TRY FOR FREE 
14 DAYS</source>
        <translation>ESSAI GRATUIT 
14 JOURS</translation>
    </message>
    <message>
        <source>C</source>
        <translation>E</translation>
    </message>
    <message>
        <source>%L1</source>
        <translation>%L1</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>REMOVING EMPTY DIGITAL RACK SPACES ERROR</source>
        <translation>ERREUR DE SUPPRESSION DES ESPACES DE RACK VIDES</translation>
    </message>
    <message>
        <source>YOU ARE TRYING TO REMOVE EMPTY DIGITAL RACK SPACES
WHILE THERE IS AN ACTIVATE ROUTING PRESENT. PLEASE
REMOVE THE ACTIVE PRESENT ROUTING IN ORDER TO MINIMIZE
RACK SPOTS BACK TO THE DEFAULT 10 AVAILABLE SPACES.</source>
        <translation>VOUS ESSAYEZ DE SUPPRIMER DES ESPACES DE RACK VIDES
ALORS QU&apos;UN ROUTAGE EST ACTIF. VEUILLEZ
RETIRER LE ROUTAGE ACTIF POUR RAMENER LE RACK
AUX 10 ESPACES DISPONIBLES PAR DÉFAUT.</translation>
    </message>
    <message>
        <source>UNASSIGNED</source>
        <translation>NON ASSIGNÉ</translation>
    </message>
    <message>
        <source>Clear all paths</source>
        <translation>Effacer tous les chemins</translation>
    </message>
    <message>
        <source>Clear path: %1</source>
        <translation>Effacer le chemin : %1</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Supprimer la rangée</translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation>CONTINUER</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>FERMER</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>CLEAR THIS PATH WARNING</source>
        <translation>AVERTISSEMENT : EFFACEMENT DU CHEMIN</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO CLEAR THIS PATH.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT D&apos;EFFACER CE CHEMIN.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>CLEAR ALL PATHS WARNING</source>
        <translation>AVERTISSEMENT : EFFACEMENT DE TOUS LES CHEMINS</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO CLEAR ALL AVAILABLE
PATHS. ARE YOUR SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT D&apos;EFFACER TOUS LES
CHEMINS. VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>MULTI-UNIT SETUP DETECTED</source>
        <translation>CONFIGURATION MULTI-UNITÉS DÉTECTÉE</translation>
    </message>
    <message>
        <source>THE ORBIK APP HAS DETECTED THAT YOU HAVE MULTIPLE ORBIK
SERIES MODELS CONNECTED TO THE ORBIK APP SOFTWARE.
PLEASE NOTE IF YOU EXPERIENCE ROUTING OR RECALL ERRORS
AFTER UPDATING TO 3.0, PLEASE CONFIRM THAT YOUR MULTI-UNIT
SETUP IS IN THE CORRECT ORBIK UNIT ORDER

IF YOU REQUIRE FURTHER ASSISTANCE
PLEASE CONTACT TARSEL AUDIO SUPPORT</source>
        <translation>ORBIK APP A DÉTECTÉ PLUSIEURS MODÈLES DE LA SÉRIE ORBIK
CONNECTÉS AU LOGICIEL ORBIK APP.
SI VOUS RENCONTREZ DES ERREURS DE ROUTAGE OU DE RAPPEL
APRÈS LA MISE À JOUR VERS 3.0, VÉRIFIEZ QUE VOTRE CONFIGURATION
MULTI-UNITÉS SUIT LE BON ORDRE DES UNITÉS ORBIK

POUR TOUTE AIDE SUPPLÉMENTAIRE,
CONTACTEZ LE SUPPORT TARSEL AUDIO</translation>
    </message>
    <message>
        <source>MULTI-UNIT MENU</source>
        <translation>MENU MULTI-UNITÉS</translation>
    </message>
    <message>
        <source>OVERWRITE EXISTING ROUTINGS</source>
        <translation>ÉCRASER LES ROUTAGES EXISTANTS</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO OVERWRITE EXISTING SAVED ROUTING.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT D&apos;ÉCRASER UN ROUTAGE ENREGISTRÉ.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>DELETE EXISTING SAVED ROUTINGS</source>
        <translation>SUPPRIMER LES ROUTAGES ENREGISTRÉS</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO DELETE THIS EXISTING SAVED ROUTING.
ARE YOU SURE YOU WANT TO CONTINUE?</source>
        <translation>VOUS ÊTES SUR LE POINT DE SUPPRIMER CE ROUTAGE ENREGISTRÉ.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>OVERWRITE EXISTING ROUTING</source>
        <translation>ÉCRASER LE ROUTAGE EXISTANT</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO OVERWRITE EXISTING ROUTING.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT D&apos;ÉCRASER UN ROUTAGE EXISTANT.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>OVERWRITE</source>
        <translation>ÉCRASER</translation>
    </message>
    <message>
        <source>EXPORT ROUTING ERROR</source>
        <translation>ERREUR D&apos;EXPORTATION DU ROUTAGE</translation>
    </message>
    <message>
        <source>SELECT ROUTING TO BE EXPORTED</source>
        <translation>SÉLECTIONNEZ LE ROUTAGE À EXPORTER</translation>
    </message>
    <message>
        <source>ROUTING CHANGED WARNING</source>
        <translation>AVERTISSEMENT : ROUTAGE MODIFIÉ</translation>
    </message>
    <message>
        <source>CURRENT ROUTING HAS BEEN CHANGED.
DO YOU WANT TO SAVE CHANGES?</source>
        <translation>LE ROUTAGE ACTUEL A ÉTÉ MODIFIÉ.
VOULEZ-VOUS ENREGISTRER LES MODIFICATIONS ?</translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation>ABANDONNER</translation>
    </message>
    <message>
        <source>STORED ROUTING WARNING</source>
        <translation>AVERTISSEMENT : ROUTAGE ENREGISTRÉ</translation>
    </message>
    <message>
        <source>ORBIK APP HAS DETECTED THAT THERE HAS BEEN
 CHANGES TO YOUR &quot;HARDWARE SETUP MENU LABELLING&quot;
 SINCE THIS STORED ROUTING WAS CREATED.

THIS MEANS BY PROCEEDING TO RECALL THIS ROUTING,
 YOUR CURRENT &quot;HARDWARE SETUP MENU LABELLING&quot;
 WILL REVERT BACK TO THE PREVIOUS &quot;LABELLING&quot;
 WHEN THIS STORED ROUTING WAS ORIGINALLY CREATED.

IT IS HIGHLY RECOMMENDED THAT YOU SELECT CANCEL
 AND BACK UP YOUR HARDWARE SETUP LIST BY CHOOSING “EXPORT”
 TO PREFERRED LOCATION ON YOUR COMPUTER
 PRIOR TO PROCEEDING WITH RECALLING THIS STORED ROUTING.</source>
        <translation>ORBIK APP A DÉTECTÉ DES MODIFICATIONS
 DE L&apos;ÉTIQUETAGE DU &quot;MENU DE CONFIGURATION MATÉRIEL&quot;
 DEPUIS LA CRÉATION DE CE ROUTAGE ENREGISTRÉ.

SI VOUS RAPPELEZ CE ROUTAGE,
 L&apos;ÉTIQUETAGE ACTUEL DU &quot;MENU DE CONFIGURATION MATÉRIEL&quot;
 REVIENDRA À L&apos;&quot;ÉTIQUETAGE&quot; PRÉCÉDENT
 EN VIGUEUR LORS DE LA CRÉATION DE CE ROUTAGE.

IL EST FORTEMENT RECOMMANDÉ DE CHOISIR ANNULER
 ET DE SAUVEGARDER VOTRE LISTE DE MATÉRIEL AVEC “EXPORTER”
 VERS UN EMPLACEMENT DE VOTRE ORDINATEUR
 AVANT DE RAPPELER CE ROUTAGE ENREGISTRÉ.</translation>
    </message>
    <message>
        <source>RESTORE TO FACTORY DEFAULT</source>
        <translation>RESTAURER LES RÉGLAGES D&apos;USINE</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO RESTORE YOUR ORBIK APP SOFTWARE
TO ITS ORIGINAL FACTORY DEFAULT SETTINGS.
THIS WILL DELETE ALL YOUR USER SETTINGS &amp; PREFERENCES,
HARDWARE LISTS &amp; STORED ROUTINGS. THIS CANNOT BE UNDONE.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT DE RESTAURER LE LOGICIEL ORBIK APP
DANS SES RÉGLAGES D&apos;USINE D&apos;ORIGINE.
TOUS VOS RÉGLAGES ET PRÉFÉRENCES, LISTES DE MATÉRIEL
ET ROUTAGES ENREGISTRÉS SERONT SUPPRIMÉS. CETTE ACTION EST IRRÉVERSIBLE.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>ORBIK RESTORED TO ITS FACTORY DEFAULT SETTINGS.
TARSEL ORBIK APPLICATION WILL SHUTDOWN</source>
        <translation>ORBIK A ÉTÉ RESTAURÉ DANS SES RÉGLAGES D&apos;USINE.
L&apos;APPLICATION TARSEL ORBIK VA S&apos;ARRÊTER</translation>
    </message>
    <message>
        <source>SHUTDOWN</source>
        <translation>ARRÊTER</translation>
    </message>
    <message>
        <source>SAVE ACTIVATE ROUTING</source>
        <translation>ENREGISTRER LE ROUTAGE ACTIF</translation>
    </message>
    <message>
        <source>YOU CURRENTLY HAVE AN ACTIVE ROUTING SETUP. DID YOU WANT
TO SAVE THIS ROUTING BEFORE CLOSING THE APPLICATION?</source>
        <translation>UN ROUTAGE EST ACTUELLEMENT ACTIF. VOULEZ-VOUS
L&apos;ENREGISTRER AVANT DE FERMER L&apos;APPLICATION ?</translation>
    </message>
    <message>
        <source>DON&apos;T SAVE</source>
        <translation>NE PAS ENREGISTRER</translation>
    </message>
    <message>
        <source>SOFTWARE UPGRADE AVAILABLE</source>
        <translation>MISE À NIVEAU DISPONIBLE</translation>
    </message>
    <message>
        <source>There is an available update for the Tarsel Audio ORBIK APP.
Please proceed to the Settings Menu and select “Software Update” to navigate to the downloads page.</source>
        <translation>Une mise à jour de Tarsel Audio ORBIK APP est disponible.
Ouvrez le menu Réglages et choisissez “Mise à jour du logiciel” pour accéder à la page de téléchargement.</translation>
    </message>
    <message>
        <source>SLEEP</source>
        <translation>VEILLE</translation>
    </message>
    <message>
        <source>STAY AWAKE</source>
        <translation>RESTER ACTIF</translation>
    </message>
    <message>
        <source>SLEEP/WAKE SETTINGS</source>
        <translation>RÉGLAGES VEILLE/RÉVEIL</translation>
    </message>
    <message>
        <source>AUDIO DETECTION</source>
        <translation>DÉTECTION AUDIO</translation>
    </message>
    <message>
        <source>SAVE ROUTING ERROR</source>
        <translation>ERREUR D&apos;ENREGISTREMENT DU ROUTAGE</translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE SAVED TO:
%1</source>
        <translation>LE ROUTAGE N&apos;A PAS PU ÊTRE ENREGISTRÉ DANS :
%1</translation>
    </message>
    <message>
        <source>RECALL ROUTING ERROR</source>
        <translation>ERREUR DE RAPPEL DU ROUTAGE</translation>
    </message>
    <message>
        <source>THIS FILE CANNOT BE READ AS A ROUTING:
%1</source>
        <translation>CE FICHIER NE PEUT PAS ÊTRE LU COMME UN ROUTAGE :
%1</translation>
    </message>
    <message>
        <source>Routings (*.%1)</source>
        <translation>Routages (*.%1)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Import routing</source>
        <translation>Importer un routage</translation>
    </message>
    <message>
        <source>IMPORT ROUTING ERROR</source>
        <translation>ERREUR D&apos;IMPORTATION DU ROUTAGE</translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE IMPORTED TO:
%1</source>
        <translation>LE ROUTAGE N&apos;A PAS PU ÊTRE IMPORTÉ DANS :
%1</translation>
    </message>
    <message>
        <source>Export routing as</source>
        <translation>Exporter le routage sous</translation>
    </message>
    <message>
        <source>TARSEL AUDIO MESSAGE</source>
        <translation>MESSAGE DE TARSEL AUDIO</translation>
    </message>
    <message>
        <source>CLOSE MESSAGE</source>
        <translation>FERMER LE MESSAGE</translation>
    </message>
    <message>
        <source>ORBIK ZO SLEEP NOTIFICATION</source>
        <translation>NOTIFICATION DE VEILLE ORBIK ZO</translation>
    </message>
    <message>
        <source>YOUR ORBIK ZO SYSTEM IS ABOUT TO GO TO SLEEP DUE TO INACTIVITY.</source>
        <translation>VOTRE SYSTÈME ORBIK ZO VA SE METTRE EN VEILLE POUR CAUSE D&apos;INACTIVITÉ.</translation>
    </message>
    <message>
        <source>FRONT INPUT OUTPUT ENGAGED</source>
        <translation>ENTRÉES/SORTIES AVANT ACTIVÉES</translation>
    </message>
    <message>
        <source>THE ORBIK SYSTEM HAS DETECTED THAT THE FRONT I/O OF THE
HARDWARE HAS BEEN ENGAGED. PLEASE NOTE %1
ON THE REAR OF THE UNIT ARE NO LONGER FUNCTIONING AND HAVE
BEEN REPLACED BY THE FRONT I/O JACKS UNTIL DISENGAGED.</source>
        <translation>LE SYSTÈME ORBIK A DÉTECTÉ QUE LES E/S AVANT DU
MATÉRIEL ONT ÉTÉ ACTIVÉES. VEUILLEZ NOTER QUE %1
À L&apos;ARRIÈRE DE L&apos;UNITÉ NE FONCTIONNENT PLUS ET ONT
ÉTÉ REMPLACÉES PAR LES PRISES AVANT JUSQU&apos;À LEUR DÉSACTIVATION.</translation>
    </message>
    <message>
        <source>SETTINGS NOT SAVED</source>
        <translation>RÉGLAGES NON ENREGISTRÉS</translation>
    </message>
    <message>
        <source>THE SETTINGS COULD NOT BE WRITTEN TO:
%1</source>
        <translation>LES RÉGLAGES N&apos;ONT PAS PU ÊTRE ÉCRITS DANS :
%1</translation>
    </message>
    <message>
        <source>DELETE ROUTING ERROR</source>
        <translation>ERREUR DE SUPPRESSION DU ROUTAGE</translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE DELETED:
%1</source>
        <translation>LE ROUTAGE N&apos;A PAS PU ÊTRE SUPPRIMÉ :
%1</translation>
    </message>
    <message>
        <source>WEB PAGE ERROR</source>
        <translation>ERREUR DE PAGE WEB</translation>
    </message>
    <message>
        <source>THE PAGE COULD NOT BE OPENED IN A WEB BROWSER.
PLEASE VISIT:
%1</source>
        <translation>LA PAGE N&apos;A PAS PU ÊTRE OUVERTE DANS UN NAVIGATEUR WEB.
VEUILLEZ VISITER :
%1</translation>
    </message>
    <message>
        <source>:/images/host_signal_on.png</source>
        <translation>:/images/fr/host_signal_on.png</translation>
    </message>
    <message>
        <source>:/images/host_signal_off.png</source>
        <translation>:/images/fr/host_signal_off.png</translation>
    </message>
    <message>
        <source>SAVE</source>
        <comment>routing bar button</comment>
        <translation>ENREG.</translation>
    </message>
    <message>
        <source>HARDWARE LIST NOT SAVED</source>
        <translation>LISTE DE MATÉRIEL NON ENREGISTRÉE</translation>
    </message>
    <message>
        <source>THE HARDWARE LIST COULD NOT BE WRITTEN TO THE SETTINGS FILE.
PLEASE CHECK THAT IT CAN BE WRITTEN AND TRY AGAIN.</source>
        <translation>LA LISTE DE MATÉRIEL N&apos;A PAS PU ÊTRE ÉCRITE DANS LE FICHIER DE RÉGLAGES.
VÉRIFIEZ QU&apos;IL EST ACCESSIBLE EN ÉCRITURE ET RÉESSAYEZ.</translation>
    </message>
    <message>
        <source>RENAME ROUTING ERROR</source>
        <translation>ERREUR DE RENOMMAGE DU ROUTAGE</translation>
    </message>
    <message>
        <source>A FILE OF THIS NAME ALREADY EXISTS:
%1
THE ROUTING KEEPS ITS NAME.</source>
        <translation>UN FICHIER DE CE NOM EXISTE DÉJÀ :
%1
LE ROUTAGE GARDE SON NOM.</translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE RENAMED TO:
%1</source>
        <translation>LE ROUTAGE N&apos;A PAS PU ÊTRE RENOMMÉ EN :
%1</translation>
    </message>
    <message>
        <source>COUNTDOWN: %1 SECONDS UNTIL SLEEP MODE.</source>
        <translation>COMPTE À REBOURS : %1 SECONDES AVANT LA MISE EN VEILLE.</translation>
    </message>
    <message>
        <source>UNDO NOT POSSIBLE</source>
        <translation>ANNULATION IMPOSSIBLE</translation>
    </message>
    <message>
        <source>REDO NOT POSSIBLE</source>
        <translation>RÉTABLISSEMENT IMPOSSIBLE</translation>
    </message>
    <message>
        <source>THIS STEP CANNOT BE UNDONE NOW: SINCE IT WAS MADE,
SOME OF ITS GEAR HAS MOVED, LOST ITS PLACE OR BEEN
LOCKED, OR ITS UNIT LACKS THE POSITION OR IS OUT
OF THE SYSTEM. NOTHING HAS BEEN CHANGED.</source>
        <translation>CETTE ÉTAPE NE PEUT PAS ÊTRE ANNULÉE MAINTENANT :
DEPUIS, UNE PARTIE DE SON MATÉRIEL A ÉTÉ DÉPLACÉE,
A PERDU SA PLACE OU A ÉTÉ BLOQUÉE, OU SON UNITÉ
N&apos;A PAS LA POSITION OU EST HORS DU SYSTÈME.
RIEN N&apos;A ÉTÉ MODIFIÉ.</translation>
    </message>
    <message>
        <source>THIS STEP CANNOT BE REDONE NOW: SINCE IT WAS UNDONE,
SOME OF ITS GEAR HAS MOVED, LOST ITS PLACE OR BEEN
LOCKED, OR ITS UNIT LACKS THE POSITION OR IS OUT
OF THE SYSTEM. NOTHING HAS BEEN CHANGED.</source>
        <translation>CETTE ÉTAPE NE PEUT PAS ÊTRE RÉTABLIE MAINTENANT :
DEPUIS SON ANNULATION, UNE PARTIE DE SON MATÉRIEL
A ÉTÉ DÉPLACÉE, A PERDU SA PLACE OU A ÉTÉ BLOQUÉE,
OU SON UNITÉ N&apos;A PAS LA POSITION OU EST HORS DU
SYSTÈME. RIEN N&apos;A ÉTÉ MODIFIÉ.</translation>
    </message>
</context>
<context>
    <name>MenuWidget</name>
    <message>
        <source>REMOVE</source>
        <translation>RETIRER</translation>
    </message>
    <message>
        <source>UNBYPASS</source>
        <translation>RÉTABLIR</translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation>CONTOURNER</translation>
    </message>
    <message>
        <source>HARDWARE</source>
        <translation>MATÉRIEL</translation>
    </message>
</context>
<context>
    <name>MultiunitDialog</name>
    <message>
        <source>SAVE</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>MULTI-UNIT SETUP</source>
        <translation>CONFIGURATION MULTI-UNITÉS</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation>COULEUR</translation>
    </message>
    <message>
        <source>SN#</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>INPUT/OUTPUT PASSES</source>
        <translation>PASSAGES ENTRÉE/SORTIE</translation>
    </message>
    <message>
        <source>UNIT COLOR ASSIGNMENT</source>
        <translation>COULEUR DE L&apos;UNITÉ</translation>
    </message>
    <message>
        <source>FRONT I/O TOGGLE CONTROLS</source>
        <translation>COMMANDES DES E/S AVANT</translation>
    </message>
    <message>
        <source>ORBIK #1 UNIT (ONLY)</source>
        <translation>UNITÉ ORBIK N°1 (SEULE)</translation>
    </message>
    <message>
        <source>ALL UNITS</source>
        <translation>TOUTES LES UNITÉS</translation>
    </message>
    <message>
        <source>:/images/NoModelSelected.png</source>
        <translation>:/images/fr/NoModelSelected.png</translation>
    </message>
    <message>
        <source>:/images/NoModelSelected Disabled.png</source>
        <translation>:/images/fr/NoModelSelected Disabled.png</translation>
    </message>
    <message>
        <source>No Model</source>
        <translation>Aucun modèle</translation>
    </message>
    <message>
        <source>:/images/NoModelSelected no padding.png</source>
        <translation>:/images/fr/NoModelSelected no padding.png</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>MODÈLE</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>DEFAULT</source>
        <translation>PAR DÉFAUT</translation>
    </message>
    <message>
        <source>SMALL</source>
        <translation>PETITE</translation>
    </message>
    <message>
        <source>MEDIUM</source>
        <translation>MOYENNE</translation>
    </message>
    <message>
        <source>LARGE</source>
        <translation>GRANDE</translation>
    </message>
    <message>
        <source>2 HOURS</source>
        <translation>2 HEURES</translation>
    </message>
    <message>
        <source>8 HOURS (DEFAULT)</source>
        <translation>8 HEURES (PAR DÉFAUT)</translation>
    </message>
    <message>
        <source>12 HOURS</source>
        <translation>12 HEURES</translation>
    </message>
    <message>
        <source>24 HOURS</source>
        <translation>24 HEURES</translation>
    </message>
    <message>
        <source>NEVER AUTO SLEEP</source>
        <translation>JAMAIS DE VEILLE AUTOMATIQUE</translation>
    </message>
    <message>
        <source>HARDWARE FAN CONTROL:</source>
        <translation>CONTRÔLE DU VENTILATEUR :</translation>
    </message>
    <message>
        <source>LANGUAGE PREFERENCES:</source>
        <translation>LANGUE :</translation>
    </message>
    <message>
        <source>DIGITAL RACK SPACE FONTS:</source>
        <translation>POLICE DES EMPLACEMENTS DE RACK :</translation>
    </message>
    <message>
        <source>APPLICATION SCALE SIZE:</source>
        <translation>TAILLE DE L&apos;APPLICATION :</translation>
    </message>
    <message>
        <source>FRONT I/O PREFERENCE:</source>
        <translation>PRÉFÉRENCE E/S AVANT :</translation>
    </message>
    <message>
        <source>SLEEP/WAKE FUNCTION:</source>
        <translation>FONCTION VEILLE/RÉVEIL :</translation>
    </message>
    <message>
        <source>CYCLING FAN(DEFAULT)</source>
        <translation>VENTILATION CYCLIQUE (PAR DÉFAUT)</translation>
    </message>
    <message>
        <source>LOW SPEED CONSTANT</source>
        <translation>VITESSE LENTE CONSTANTE</translation>
    </message>
    <message>
        <source>MEDIUM SPEED CONSTANT</source>
        <translation>VITESSE MOYENNE CONSTANTE</translation>
    </message>
    <message>
        <source>EMERGENCY FAN ONLY</source>
        <translation>VENTILATION D&apos;URGENCE SEULEMENT</translation>
    </message>
    <message>
        <source>ORBIK APP LANGUAGE SELECTION</source>
        <translation>CHOIX DE LA LANGUE DE L&apos;APPLICATION ORBIK</translation>
    </message>
    <message>
        <source>IN ORDER TO CHANGE THE LANGUAGE PREFERENCE,
 A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE
 NEW LANGUAGE SELECTION TO TAKE FULL EFFECT.</source>
        <translation>POUR CHANGER LA LANGUE,
 UN REDÉMARRAGE DU LOGICIEL EST NÉCESSAIRE POUR QUE
 LA NOUVELLE LANGUE PRENNE PLEINEMENT EFFET.</translation>
    </message>
    <message>
        <source>ORBIK APP FONT TYPE SELECTION</source>
        <translation>CHOIX DE LA POLICE DE L&apos;APPLICATION ORBIK</translation>
    </message>
    <message>
        <source>IN ORDER TO CHANGE THE FONT TYPE,
 A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE
 NEW FONT SELECTION TO TAKE FULL EFFECT.</source>
        <translation>POUR CHANGER LA POLICE,
 UN REDÉMARRAGE DU LOGICIEL EST NÉCESSAIRE POUR QUE
 LA NOUVELLE POLICE PRENNE PLEINEMENT EFFET.</translation>
    </message>
    <message>
        <source>ORBIK APP SCALE SIZE</source>
        <translation>TAILLE DE L&apos;APPLICATION ORBIK</translation>
    </message>
    <message>
        <source>IN ORDER TO RESIZE THE ORBIK APP APPLICATION,
 A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE NEW
 SCALE SIZE TO TAKE FULL EFFECT.</source>
        <translation>POUR REDIMENSIONNER L&apos;APPLICATION ORBIK,
 UN REDÉMARRAGE DU LOGICIEL EST NÉCESSAIRE POUR QUE LA NOUVELLE
 TAILLE PRENNE PLEINEMENT EFFET.</translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation>CONTINUER</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>PREFERENCES NOT SAVED</source>
        <translation>PRÉFÉRENCES NON ENREGISTRÉES</translation>
    </message>
    <message>
        <source>THE PREFERENCES COULD NOT BE WRITTEN TO THE SETTINGS FILE.
PLEASE CHECK THAT IT CAN BE WRITTEN AND TRY AGAIN.</source>
        <translation>LES PRÉFÉRENCES N&apos;ONT PAS PU ÊTRE ÉCRITES DANS LE FICHIER DE RÉGLAGES.
VÉRIFIEZ QU&apos;IL EST ACCESSIBLE EN ÉCRITURE ET RÉESSAYEZ.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ALL ORBIK MODELS ON</source>
        <translation>TOUS LES MODÈLES ORBIK ACTIVÉS</translation>
    </message>
    <message>
        <source>ALL ORBIK KE SYSTEMS - ONLY</source>
        <translation>TOUS LES SYSTÈMES ORBIK KE - SEULEMENT</translation>
    </message>
    <message>
        <source>ORBIK KE - %1 - ONLY</source>
        <translation>ORBIK KE - %1 - SEULEMENT</translation>
    </message>
    <message>
        <source>ALL ORBIK RA SYSTEMS - ONLY</source>
        <translation>TOUS LES SYSTÈMES ORBIK RA - SEULEMENT</translation>
    </message>
    <message>
        <source>ORBIK RA - %1 - ONLY</source>
        <translation>ORBIK RA - %1 - SEULEMENT</translation>
    </message>
    <message>
        <source>ALL ORBIK ZO SYSTEMS - ONLY</source>
        <translation>TOUS LES SYSTÈMES ORBIK ZO - SEULEMENT</translation>
    </message>
    <message>
        <source>ORBIK ZO - %1 - ONLY</source>
        <translation>ORBIK ZO - %1 - SEULEMENT</translation>
    </message>
    <message>
        <source>ALL ORBIK SYSTEMS - ONLY</source>
        <translation>TOUS LES SYSTÈMES ORBIK - SEULEMENT</translation>
    </message>
    <message>
        <source>ORBIK - %1 - ONLY</source>
        <translation>ORBIK - %1 - SEULEMENT</translation>
    </message>
    <message>
        <source>RESTORE ALL WARNING NOTIFICATION PROMPTS</source>
        <translation>RÉTABLIR TOUS LES AVERTISSEMENTS</translation>
    </message>
    <message>
        <source>THIS ACTION WILL RESTORE ALL
 NOTIFICATION PROMPTS IN THE ORBIK APP SOFTWARE
BACK TO THEIR ORIGINAL DEFAULT SETTING. </source>
        <translation>CETTE ACTION RÉTABLIT TOUS LES
 AVERTISSEMENTS DU LOGICIEL ORBIK
DANS LEUR RÉGLAGE D&apos;ORIGINE. </translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;UNASSIGNED&quot; RACK SPACES</source>
        <translation>   -    AFFICHER LES EMPLACEMENTS « NON ASSIGNÉS »</translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;FRONT I/O TOGGLE&quot; CONTROLS</source>
        <translation>   -    AFFICHER LES COMMANDES « E/S AVANT »</translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;CLEAR ALL&quot; PATHS BUTTON</source>
        <translation>   -    AFFICHER LE BOUTON « TOUT EFFACER »</translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;BANK PATHS&quot; BUTTON</source>
        <translation>   -    AFFICHER LE BOUTON « BANQUES DE CHEMINS »</translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;UNDO/REDO&quot; CONTROLS</source>
        <translation>   -    AFFICHER LES COMMANDES « ANNULER/RÉTABLIR »</translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;QUICK STRIP&quot; CONTROLS</source>
        <translation>   -    AFFICHER LES COMMANDES « QUICK STRIP »</translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;HARDWARE CHANNEL NUMBERS&quot;</source>
        <translation>   -    AFFICHER LES « NUMÉROS DE CANAUX »</translation>
    </message>
    <message>
        <source>   -    MASTER 48V PHANTOM POWER</source>
        <translation>   -    ALIMENTATION FANTÔME 48V GÉNÉRALE</translation>
    </message>
    <message>
        <source>   -    AUTO-DISPLAY &quot;48V ICON&quot; DETECTION</source>
        <translation>   -    AFFICHAGE AUTOMATIQUE DE L&apos;« ICÔNE 48V »</translation>
    </message>
    <message>
        <source>   -    ALL MENU AND BUTTON ANIMATIONS</source>
        <translation>   -    ANIMATIONS DES MENUS ET DES BOUTONS</translation>
    </message>
    <message>
        <source>   -    AUTO SLEEP/WAKE OZO WITH APP</source>
        <translation>   -    VEILLE/RÉVEIL AUTOMATIQUE AVEC L&apos;APPLICATION</translation>
    </message>
    <message>
        <source>   -    DISABLE EXT.48V RED LED (ORBIK HARDWARE)</source>
        <translation>   -    DÉSACTIVER LA LED ROUGE 48V EXT. (MATÉRIEL ORBIK)</translation>
    </message>
    <message>
        <source>   -    ALLOW 48V RECALL IN STORED ROUTINGS</source>
        <translation>   -    RAPPELER LE 48V DES ROUTAGES ENREGISTRÉS</translation>
    </message>
    <message>
        <source>   -   IGNORE VN CONNECTIONS</source>
        <translation>   -   IGNORER LES CONNEXIONS VN</translation>
    </message>
    <message>
        <source>   -    RESTORE ALL PROMPT NOTIFICATIONS</source>
        <translation>   -    RÉTABLIR TOUS LES AVERTISSEMENTS</translation>
    </message>
    <message>
        <source>USER PREFERENCES</source>
        <translation>PRÉFÉRENCES UTILISATEUR</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ENREG.</translation>
    </message>
    <message>
        <source>PREFERENCES</source>
        <translation>PRÉFÉRENCES</translation>
    </message>
    <message>
        <source>CUSTOMIZE</source>
        <translation>PERSONNALISER</translation>
    </message>
    <message>
        <source>DIN(DEFAULT)</source>
        <translation>DIN (PAR DÉFAUT)</translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>DO NOT SHOW AGAIN</source>
        <translation>NE PLUS AFFICHER</translation>
    </message>
</context>
<context>
    <name>QDevice</name>
    <message>
        <source>SEND</source>
        <translation>ENVOI</translation>
    </message>
    <message>
        <source>RECEIVE</source>
        <translation>RETOUR</translation>
    </message>
    <message>
        <source>CUSTOM USER I/O</source>
        <translation>E/S UTILISATEUR PERSONNALISÉES</translation>
    </message>
    <message>
        <source>DENY</source>
        <translation>REFUSER</translation>
    </message>
    <message>
        <source>ALLOW</source>
        <translation>AUTORISER</translation>
    </message>
    <message>
        <source>48V ERROR</source>
        <translation>ERREUR 48V</translation>
    </message>
    <message>
        <source>YOU CANNOT ENABLE 48V PHANTOM POWER ON AN OUTPUT.</source>
        <translation>VOUS NE POUVEZ PAS ACTIVER L&apos;ALIMENTATION FANTÔME 48V SUR UNE SORTIE.</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>FERMER</translation>
    </message>
    <message>
        <source>48V PHANTOM POWER DISABLED FOR THIS PATH</source>
        <translation>ALIMENTATION FANTÔME 48V DÉSACTIVÉE POUR CE CHEMIN</translation>
    </message>
    <message>
        <source>YOU ARE TRYING TO ENABLE 48V PHANTOM POWER ON A PATH THAT HAS
BEEN DENIED ACCESS BY THE USER. IF YOU BELIEVE THIS IS INCORRECT
PLEASE OPEN THE HARDWARE SETUP MENU TO CHANGE PERMISSIONS.</source>
        <translation>VOUS ESSAYEZ D&apos;ACTIVER L&apos;ALIMENTATION FANTÔME 48V SUR UN CHEMIN
POUR LEQUEL L&apos;UTILISATEUR L&apos;A REFUSÉE. SI CE N&apos;EST PAS CORRECT,
OUVREZ LE MENU DE CONFIGURATION MATÉRIEL POUR CHANGER LES AUTORISATIONS.</translation>
    </message>
    <message>
        <source>SETUP</source>
        <translation>CONFIGURER</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation>CONTINUER</translation>
    </message>
    <message>
        <source>48V PHANTOM POWER WARNING</source>
        <translation>AVERTISSEMENT : ALIMENTATION FANTÔME 48V</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT D&apos;ACTIVER L&apos;ALIMENTATION FANTÔME 48V
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>%L1</source>
        <translation>%L1</translation>
    </message>
    <message>
        <source>PAIR</source>
        <translation>LIER</translation>
    </message>
    <message>
        <source>:/images/lock.png</source>
        <translation>:/images/fr/lock.png</translation>
    </message>
    <message>
        <source>:/images/unlock.png</source>
        <translation>:/images/fr/unlock.png</translation>
    </message>
</context>
<context>
    <name>ReplaceFilePrompt</name>
    <message>
        <source>OVERWRITE EXISTING FILE</source>
        <translation>ÉCRASER LE FICHIER EXISTANT</translation>
    </message>
    <message>
        <source>A FILE NAMED %1 ALREADY EXISTS.
DO YOU WANT TO REPLACE IT?</source>
        <translation>UN FICHIER NOMMÉ %1 EXISTE DÉJÀ.
VOULEZ-VOUS LE REMPLACER ?</translation>
    </message>
    <message>
        <source>REPLACE</source>
        <translation>REMPLACER</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULER</translation>
    </message>
</context>
<context>
    <name>SignalDetectionMenu</name>
    <message>
        <source>AUDIO DETECTION MENU</source>
        <translation>MENU DE DÉTECTION AUDIO</translation>
    </message>
    <message>
        <source>SELECT DEVICE</source>
        <translation>CHOISIR L&apos;APPAREIL</translation>
    </message>
    <message>
        <source>SELECT CHANNELS</source>
        <translation>CHOISIR LES CANAUX</translation>
    </message>
    <message>
        <source>CHANNELS (%1 - %2)</source>
        <translation>CANAUX (%1 - %2)</translation>
    </message>
    <message>
        <source>%1 DEVICE SN# %2</source>
        <translation>APPAREIL %1 N° %2</translation>
    </message>
</context>
<context>
    <name>Ui_HardwareSetupDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="obsolete">Dialogue</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="obsolete">ENREGISTRER</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation type="obsolete">EXPORTER</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation type="obsolete">IMPORTER</translation>
    </message>
    <message>
        <source>USER PREFERENCES</source>
        <translation type="obsolete">PRÉFÉRENCES UTILISATEUR</translation>
    </message>
</context>
<context>
    <name>Unit</name>
    <message>
        <source>UNASSIGNED</source>
        <translation>NON ASSIGNÉ</translation>
    </message>
    <message>
        <source>INDEPENDENT</source>
        <translation>INDÉPENDANT</translation>
    </message>
    <message>
        <source>CUSTOM USER I/O</source>
        <translation>E/S UTILISATEUR PERSONNALISÉES</translation>
    </message>
    <message>
        <source>[4 - SEND/RETURN PASSES]</source>
        <translation>[4 - PASSAGES ENVOI/RETOUR]</translation>
    </message>
    <message>
        <source>[4 - SEND *ONLY* PASSES]</source>
        <translation>[4 - PASSAGES ENVOI *SEUL*]</translation>
    </message>
    <message>
        <source>[4 - RECEIVE *ONLY* PASSES]</source>
        <translation>[4 - PASSAGES RETOUR *SEUL*]</translation>
    </message>
    <message>
        <source>[8 - SEND/RETURN PASSES]</source>
        <translation>[8 - PASSAGES ENVOI/RETOUR]</translation>
    </message>
    <message>
        <source>[8 - SEND *ONLY* PASSES]</source>
        <translation>[8 - PASSAGES ENVOI *SEUL*]</translation>
    </message>
    <message>
        <source>[8 - RECEIVE *ONLY* PASSES]</source>
        <translation>[8 - PASSAGES RETOUR *SEUL*]</translation>
    </message>
    <message>
        <source>[16 - SEND/RETURN PASSES]</source>
        <translation>[16 - PASSAGES ENVOI/RETOUR]</translation>
    </message>
    <message>
        <source>[16 - SEND *ONLY* PASSES]</source>
        <translation>[16 - PASSAGES ENVOI *SEUL*]</translation>
    </message>
    <message>
        <source>[16 - RECEIVE *ONLY* PASSES]</source>
        <translation>[16 - PASSAGES RETOUR *SEUL*]</translation>
    </message>
    <message>
        <source>INPUTS/OUTPUTS %1-%2</source>
        <translation>ENTRÉES/SORTIES %1-%2</translation>
    </message>
    <message>
        <source>OUTPUTS %1-%2</source>
        <translation>SORTIES %1-%2</translation>
    </message>
    <message>
        <source>INPUTS %1-%2</source>
        <translation>ENTRÉES %1-%2</translation>
    </message>
</context>
<context>
    <name>VNSetupMenu</name>
    <message>
        <source>HARDWARE INDEX LABEL</source>
        <translation>L&apos;LISTE DE MATÉRIEL</translation>
    </message>
    <message>
        <source>UNASSIGNED</source>
        <translation>NON ATTRIBUÉ</translation>
    </message>
    <message>
        <source>VN SETUP MENU</source>
        <translation>MENU DE CONFIGURATION VN</translation>
    </message>
    <message>
        <source>SAVE SETUP</source>
        <translation>SAUVEGARDER</translation>
    </message>
    <message>
        <source>HARDWARE INPUT</source>
        <translation>MATÉRIEL</translation>
    </message>
    <message>
        <source>SIGNAL TYPE</source>
        <translation>CATÉGORIE</translation>
    </message>
    <message>
        <source>600Ω</source>
        <translation>600Ω</translation>
    </message>
    <message>
        <source>ADJUST</source>
        <translation>AJUSTER</translation>
    </message>
    <message>
        <source>LEVEL</source>
        <translation>NIVEAU</translation>
    </message>
    <message>
        <source>NO VN DEVICES FOUND</source>
        <translation>AUCUN APPAREIL VN TROUVÉ</translation>
    </message>
    <message>
        <source>*PLEASE CONNECT YOUR VN DEVICE
USING A USB CABLE TO YOUR COMPUTER.</source>
        <translation>*VEUILLEZ CONNECTER VOTRE APPAREIL VN
EN UTILISANT UN CÂBLE USB VERS VOTRE ORDINATEUR.</translation>
    </message>
    <message>
        <source>EDIT NAME</source>
        <translation>RENOMMER</translation>
    </message>
</context>
<context>
    <name>quickStripSetupMenu</name>
    <message>
        <source>QUICKSTRIP SELECTION</source>
        <translation>SÉLECTION QUICKSTRIP</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>ENREGISTRER</translation>
    </message>
    <message>
        <source>UNASSIGNED</source>
        <translation>NON ASSIGNÉ</translation>
    </message>
</context>
</TS>
