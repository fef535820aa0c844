<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>DebugDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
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
        <translation>EFFACER TOUS LES CHEMINS</translation>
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
        <translation>À PROPOS D'ORBIK APP</translation>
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
        <translation>RÉGLAGES D'USINE</translation>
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
        <translation>QUITTER L'APPLICATION</translation>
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
        <translation>VOUS ÊTES SUR LE POINT D'EFFACER CE CHEMIN.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>CLEAR ALL PATHS WARNING</source>
        <translation>AVERTISSEMENT : EFFACEMENT DE TOUS LES CHEMINS</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO CLEAR ALL AVAILABLE
PATHS. ARE YOUR SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT D'EFFACER TOUS LES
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
        <translation>VOUS ÊTES SUR LE POINT D'ÉCRASER UN ROUTAGE ENREGISTRÉ.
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
        <translation>VOUS ÊTES SUR LE POINT D'ÉCRASER UN ROUTAGE EXISTANT.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>OVERWRITE</source>
        <translation>ÉCRASER</translation>
    </message>
    <message>
        <source>EXPORT ROUTING ERROR</source>
        <translation>ERREUR D'EXPORTATION DU ROUTAGE</translation>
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
 CHANGES TO YOUR "HARDWARE SETUP MENU LABELLING"
 SINCE THIS STORED ROUTING WAS CREATED.

THIS MEANS BY PROCEEDING TO RECALL THIS ROUTING,
 YOUR CURRENT "HARDWARE SETUP MENU LABELLING"
 WILL REVERT BACK TO THE PREVIOUS "LABELLING"
 WHEN THIS STORED ROUTING WAS ORIGINALLY CREATED.

IT IS HIGHLY RECOMMENDED THAT YOU SELECT CANCEL
 AND BACK UP YOUR HARDWARE SETUP LIST BY CHOOSING “EXPORT”
 TO PREFERRED LOCATION ON YOUR COMPUTER
 PRIOR TO PROCEEDING WITH RECALLING THIS STORED ROUTING.</source>
        <translation>ORBIK APP A DÉTECTÉ DES MODIFICATIONS
 DE L'ÉTIQUETAGE DU "MENU DE CONFIGURATION MATÉRIEL"
 DEPUIS LA CRÉATION DE CE ROUTAGE ENREGISTRÉ.

SI VOUS RAPPELEZ CE ROUTAGE,
 L'ÉTIQUETAGE ACTUEL DU "MENU DE CONFIGURATION MATÉRIEL"
 REVIENDRA À L'"ÉTIQUETAGE" PRÉCÉDENT
 EN VIGUEUR LORS DE LA CRÉATION DE CE ROUTAGE.

IL EST FORTEMENT RECOMMANDÉ DE CHOISIR ANNULER
 ET DE SAUVEGARDER VOTRE LISTE DE MATÉRIEL AVEC “EXPORTER”
 VERS UN EMPLACEMENT DE VOTRE ORDINATEUR
 AVANT DE RAPPELER CE ROUTAGE ENREGISTRÉ.</translation>
    </message>
    <message>
        <source>RESTORE TO FACTORY DEFAULT</source>
        <translation>RESTAURER LES RÉGLAGES D'USINE</translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO RESTORE YOUR ORBIK APP SOFTWARE
TO ITS ORIGINAL FACTORY DEFAULT SETTINGS.
THIS WILL DELETE ALL YOUR USER SETTINGS &amp; PREFERENCES,
HARDWARE LISTS &amp; STORED ROUTINGS. THIS CANNOT BE UNDONE.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation>VOUS ÊTES SUR LE POINT DE RESTAURER LE LOGICIEL ORBIK APP
DANS SES RÉGLAGES D'USINE D'ORIGINE.
TOUS VOS RÉGLAGES ET PRÉFÉRENCES, LISTES DE MATÉRIEL
ET ROUTAGES ENREGISTRÉS SERONT SUPPRIMÉS. CETTE ACTION EST IRRÉVERSIBLE.
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
    </message>
    <message>
        <source>ORBIK RESTORED TO ITS FACTORY DEFAULT SETTINGS.
TARSEL ORBIK APPLICATION WILL SHUTDOWN</source>
        <translation>ORBIK A ÉTÉ RESTAURÉ DANS SES RÉGLAGES D'USINE.
L'APPLICATION TARSEL ORBIK VA S'ARRÊTER</translation>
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
L'ENREGISTRER AVANT DE FERMER L'APPLICATION ?</translation>
    </message>
    <message>
        <source>DON'T SAVE</source>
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
        <translation>TAILLE DE L'APPLICATION :</translation>
    </message>
    <message>
        <source>FRONT I/O PREFERENCE:</source>
        <translation>PRÉFÉRENCE E/S AVANT :</translation>
    </message>
    <message>
        <source>SLEEP/WAKE FUNCTION:</source>
        <translation>FONCTION VEILLE/RÉVEIL :</translation>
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
        <translation>VOUS NE POUVEZ PAS ACTIVER L'ALIMENTATION FANTÔME 48V SUR UNE SORTIE.</translation>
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
        <translation>VOUS ESSAYEZ D'ACTIVER L'ALIMENTATION FANTÔME 48V SUR UN CHEMIN
POUR LEQUEL L'UTILISATEUR L'A REFUSÉE. SI CE N'EST PAS CORRECT,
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
        <translation>VOUS ÊTES SUR LE POINT D'ACTIVER L'ALIMENTATION FANTÔME 48V
VOULEZ-VOUS VRAIMENT CONTINUER ?</translation>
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
</context>
</TS>
