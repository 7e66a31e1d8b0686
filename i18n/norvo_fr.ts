<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Accessibility</name>
    <message>
        <source>Norvo logo</source>
        <translation>Logo Norvo</translation>
    </message>
    <message>
        <source>The maker&apos;s logo</source>
        <translation>Le logo du fabricant</translation>
    </message>
    <message>
        <source>The router model this program upgrades</source>
        <translation>Le modèle de routeur que ce programme met à jour</translation>
    </message>
    <message>
        <source>The version of this upgrade program</source>
        <translation>La version de ce programme de mise à jour</translation>
    </message>
    <message>
        <source>Upgrade steps</source>
        <translation>Étapes de la mise à jour</translation>
    </message>
    <message>
        <source>The page of the upgrade shown now</source>
        <translation>La page de la mise à jour affichée maintenant</translation>
    </message>
    <message>
        <source>The router&apos;s administrator password; leave it empty if the router has none. Enter starts the upgrade</source>
        <translation>Le mot de passe administrateur du routeur&#x202f;; laissez-le vide si le routeur n’en a pas. La touche Entrée lance la mise à jour</translation>
    </message>
    <message>
        <source>Tick it when this PC is connected to the router by a cable; then the upgrade can start</source>
        <translation>Cochez-la quand ce PC est relié au routeur par câble&#x202f;; la mise à jour peut alors commencer</translation>
    </message>
    <message>
        <source>The step the upgrade is at</source>
        <translation>L’étape où en est la mise à jour</translation>
    </message>
    <message>
        <source>How far the current operation has come</source>
        <translation>L’avancement de l’opération en cours</translation>
    </message>
    <message>
        <source>The router&apos;s address; found as the default gateway</source>
        <translation>L’adresse du routeur&#x202f;; trouvée comme passerelle par défaut</translation>
    </message>
    <message>
        <source>The port of the router&apos;s web interface, normally 80</source>
        <translation>Le port de l’interface web du routeur, normalement 80</translation>
    </message>
    <message>
        <source>The router&apos;s administrator user name</source>
        <translation>Le nom d’utilisateur administrateur du routeur</translation>
    </message>
    <message>
        <source>The router&apos;s administrator password; when empty the one of the first page</source>
        <translation>Le mot de passe administrateur du routeur&#x202f;; s’il est vide, celui de la première page</translation>
    </message>
    <message>
        <source>Asks the router for its firmware version and shows it below</source>
        <translation>Demande au routeur la version de son micrologiciel et l’affiche ci-dessous</translation>
    </message>
    <message>
        <source>The firmware version the router reported</source>
        <translation>La version du micrologiciel indiquée par le routeur</translation>
    </message>
    <message>
        <source>The file the router settings are saved to</source>
        <translation>Le fichier où les paramètres du routeur sont enregistrés</translation>
    </message>
    <message>
        <source>Choose settings file</source>
        <translation>Choisir le fichier de paramètres</translation>
    </message>
    <message>
        <source>Opens a dialog to choose the file the router settings are saved to</source>
        <translation>Ouvre une fenêtre pour choisir le fichier où enregistrer les paramètres du routeur</translation>
    </message>
    <message>
        <source>Downloads the router settings into the file named above</source>
        <translation>Télécharge les paramètres du routeur dans le fichier indiqué ci-dessus</translation>
    </message>
    <message>
        <source>Router answer</source>
        <translation>Réponse du routeur</translation>
    </message>
    <message>
        <source>The router&apos;s answer to the last upload</source>
        <translation>La réponse du routeur au dernier envoi</translation>
    </message>
    <message>
        <source>The settings file that is sent back to the router</source>
        <translation>Le fichier de paramètres remis sur le routeur</translation>
    </message>
    <message>
        <source>Sends the settings file to the router and restarts the router</source>
        <translation>Envoie le fichier de paramètres au routeur et redémarre le routeur</translation>
    </message>
    <message>
        <source>Opens a dialog to choose the settings file to restore</source>
        <translation>Ouvre une fenêtre pour choisir le fichier de paramètres à restaurer</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Réussite</translation>
    </message>
    <message>
        <source>The upgrade succeeded</source>
        <translation>La mise à jour a réussi</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>The upgrade did not succeed</source>
        <translation>La mise à jour n’a pas réussi</translation>
    </message>
    <message>
        <source>The outcome of the upgrade</source>
        <translation>Le résultat de la mise à jour</translation>
    </message>
    <message>
        <source>The product support web site; Enter or Space opens it</source>
        <translation>Le site web d’assistance du produit&#x202f;; Entrée ou Espace l’ouvre</translation>
    </message>
    <message>
        <source>The file to send to support</source>
        <translation>Le fichier à envoyer à l’assistance</translation>
    </message>
    <message>
        <source>Opens the page that puts the saved router settings back</source>
        <translation>Ouvre la page qui remet les paramètres sauvegardés sur le routeur</translation>
    </message>
    <message>
        <source>Saves the firmware file, for an upgrade through the router&apos;s own pages</source>
        <translation>Enregistre le fichier du micrologiciel, pour une mise à jour par l’interface web du routeur</translation>
    </message>
    <message>
        <source>Closes the program</source>
        <translation>Ferme le programme</translation>
    </message>
    <message>
        <source>Goes on; on the first page it starts the upgrade of the router</source>
        <translation>Continue&#x202f;; sur la première page, lance la mise à jour du routeur</translation>
    </message>
    <message>
        <source>Goes back to the page before</source>
        <translation>Revient à la page précédente</translation>
    </message>
    <message>
        <source>Runs the test code</source>
        <translation>Exécute le code de test</translation>
    </message>
    <message>
        <source>Shows the tabs of all pages</source>
        <translation>Affiche les onglets de toutes les pages</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Lancez «&#x202f;%1 --help&#x202f;» pour en savoir plus.</translation>
    </message>
    <message>
        <source>Upgrades the firmware of a Norvo WRX-270 router wired to this PC, over the router&apos;s web interface.

Also takes Qt&apos;s own options, such as -platform NAME, -style NAME, -stylesheet FILE, -geometry WxH+X+Y, -display HOST:N and -reverse.</source>
        <translation>Met à jour le micrologiciel d’un routeur Norvo WRX-270 relié par câble à ce PC, via l’interface web du routeur.

Accepte aussi les options propres à Qt, comme -platform NAME, -style NAME, -stylesheet FILE, -geometry WxH+X+Y, -display HOST:N et -reverse.</translation>
    </message>
    <message>
        <source>Displays this help and exits.</source>
        <translation>Affiche cette aide et quitte.</translation>
    </message>
    <message>
        <source>Displays the program&apos;s name and version and exits.</source>
        <translation>Affiche le nom et la version du programme et quitte.</translation>
    </message>
    <message>
        <source>Let a build without a real firmware image send and save its placeholder image. Only for simulated routers (the demo, the end-to-end tests, the benchmark): never for a real router.</source>
        <translation>Permet à une compilation sans véritable image de micrologiciel d’envoyer et d’enregistrer son image de substitution. Uniquement pour les routeurs simulés (démo, tests de bout en bout, banc d’essai)&#x202f;: jamais pour un vrai routeur.</translation>
    </message>
    <message>
        <source>Upgrade the router&apos;s firmware without the window: save its settings, upgrade, restore the settings, verify.</source>
        <translation>Met à jour le micrologiciel du routeur sans fenêtre&#x202f;: sauvegarde des paramètres, mise à jour, restauration des paramètres, vérification.</translation>
    </message>
    <message>
        <source>Log in to the router and print its firmware version.</source>
        <translation>Se connecte au routeur et affiche la version de son micrologiciel.</translation>
    </message>
    <message>
        <source>Restore the router&apos;s settings from FILE and restart it.</source>
        <translation>Restaure les paramètres du routeur depuis FILE et le redémarre.</translation>
    </message>
    <message>
        <source>The router&apos;s address (IPv4 address or host name, optionally :port) instead of the default gateway; kept while the router restarts.</source>
        <translation>L’adresse du routeur (adresse IPv4 ou nom d’hôte, éventuellement avec :port) au lieu de la passerelle par défaut&#x202f;; conservée pendant le redémarrage du routeur.</translation>
    </message>
    <message>
        <source>Read the router&apos;s password from the first line of FILE (readable by you alone).</source>
        <translation>Lit le mot de passe du routeur sur la première ligne de FILE (lisible par vous seul).</translation>
    </message>
    <message>
        <source>Print only the outcome.</source>
        <translation>N’affiche que le résultat.</translation>
    </message>
    <message>
        <source>Upgrade also when a settings backup of this router from an earlier run is still pending.</source>
        <translation>Met à jour même si une sauvegarde des paramètres de ce routeur issue d’une exécution précédente est encore en attente de restauration.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu «&#x202f;%1&#x202f;».</translation>
    </message>
    <message>
        <source>Only one of --express, --check and --restore at a time.</source>
        <translation>Une seule des options --express, --check et --restore à la fois.</translation>
    </message>
    <message>
        <source>&apos;--%1&apos; given more than once.</source>
        <translation>«&#x202f;--%1&#x202f;» indiqué plus d’une fois.</translation>
    </message>
    <message>
        <source>&apos;--%1&apos; goes with --express, --check or --restore.</source>
        <translation>«&#x202f;--%1&#x202f;» s’utilise avec --express, --check ou --restore.</translation>
    </message>
    <message>
        <source>&apos;--new-backup&apos; goes with --express only.</source>
        <translation>«&#x202f;--new-backup&#x202f;» s’utilise uniquement avec --express.</translation>
    </message>
    <message>
        <source>&apos;--restore&apos; needs a file.</source>
        <translation>«&#x202f;--restore&#x202f;» attend un fichier.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no router address: give an IPv4 address or a host name, optionally with :port (1-65535).</source>
        <translation>«&#x202f;%1&#x202f;» n’est pas une adresse de routeur&#x202f;: indiquez une adresse IPv4 ou un nom d’hôte, éventuellement avec :port (1-65535).</translation>
    </message>
    <message>
        <source>&apos;--password-file&apos; needs a file.</source>
        <translation>«&#x202f;--password-file&#x202f;» attend un fichier.</translation>
    </message>
    <message>
        <source>the window system &quot;%1&quot; could not be started</source>
        <translation>le système de fenêtres «&#x202f;%1&#x202f;» n’a pas pu être démarré</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>ni DISPLAY ni WAYLAND_DISPLAY ne sont définis</translation>
    </message>
    <message>
        <source>none could be reached through %1</source>
        <translation>aucun n’a pu être atteint via %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>%1: no display to show the window on (%2); start it from a desktop session.</source>
        <translation>%1&#x202f;: aucun écran pour afficher la fenêtre (%2)&#x202f;; lancez le programme depuis une session de bureau.</translation>
    </message>
    <message>
        <source>List the settings backups the program keeps: file, router, time, version, state.</source>
        <translation>Liste les sauvegardes des paramètres que le programme conserve&#x202f;: fichier, routeur, heure, version, état.</translation>
    </message>
    <message>
        <source>Let the kept settings backup FILE go: its record is removed, the file itself stays.</source>
        <translation>Abandonne la sauvegarde des paramètres FILE&#x202f;: son entrée est supprimée, le fichier lui-même est conservé.</translation>
    </message>
    <message>
        <source>&apos;--list-backups&apos; and &apos;--forget-backup&apos; go alone.</source>
        <translation>Les options «&#x202f;--list-backups&#x202f;» et «&#x202f;--forget-backup&#x202f;» s’emploient seules.</translation>
    </message>
    <message>
        <source>&apos;--forget-backup&apos; needs a file.</source>
        <translation>«&#x202f;--forget-backup&#x202f;» attend un fichier.</translation>
    </message>
    <message>
        <source>With --express, --check, --restore or --list-backups: write JSON Lines (one object per step, a result object last) to standard output, the lines for people to standard error; ask nothing on the terminal.</source>
        <translation>Avec --express, --check, --restore ou --list-backups&#x202f;: écrit des JSON Lines (un objet par étape, un objet de résultat en dernier) sur la sortie standard, les lignes destinées aux personnes sur la sortie d’erreur&#x202f;; ne pose aucune question sur le terminal.</translation>
    </message>
    <message>
        <source>&apos;--json&apos; goes with --express, --check, --restore or --list-backups.</source>
        <translation>«&#x202f;--json&#x202f;» s’utilise avec --express, --check, --restore ou --list-backups.</translation>
    </message>
    <message>
        <source>
Exit status of --express, --check and --restore:
  0  upgraded and verified, already current, the version read, or the settings restored
  1  the program cannot run, or the run failed before anything on the router changed
  2  unknown option or argument
  3  cannot log in to the router; nothing on it changed
  4  the run failed after the router was changed: the settings backup is kept (its path is printed)
  5  upgraded; without a password the program could not check that the router took its settings back;
     the backup is kept
  6  the firmware image in this program is missing or damaged
  7  no router found: this PC has no default gateway (name one with --router)
  8  another run of this program is changing a router from this PC
  9  a settings backup of this router is still pending (restore it, or use --new-backup)
 10  nothing answers at the router&apos;s address (cable, power); nothing on the router changed

The password is never given on the command line: --password-file FILE (its first line; the file may be
readable by you alone), else standard input when it is not a terminal, else it is asked for on the
terminal without echo. An empty line is an empty password.
</source>
        <translation>
Code de sortie de --express, --check et --restore&#x202f;:
  0  mis à jour et vérifié, déjà à jour, version lue, ou paramètres restaurés
  1  le programme ne peut pas s’exécuter, ou l’opération a échoué avant toute modification du routeur
  2  option ou argument inconnu
  3  connexion au routeur impossible&#x202f;; rien n’a été modifié sur le routeur
  4  l’opération a échoué après la modification du routeur&#x202f;: la sauvegarde des paramètres est
     conservée (son chemin est affiché)
  5  mis à jour, mais sans mot de passe, impossible de vérifier que le routeur a repris ses
     paramètres&#x202f;; la sauvegarde est conservée
  6  l’image du micrologiciel de ce programme est absente ou endommagée
  7  aucun routeur trouvé&#x202f;: ce PC n’a pas de passerelle par défaut (indiquez-en une avec --router)
  8  une autre exécution de ce programme modifie un routeur depuis ce PC
  9  une sauvegarde des paramètres de ce routeur est encore en attente de restauration (restaurez-la,
     ou utilisez --new-backup)
 10  rien ne répond à l’adresse du routeur (câble, alimentation)&#x202f;; rien n’a été modifié sur le routeur

Le mot de passe n’est jamais donné sur la ligne de commande&#x202f;: --password-file FILE (la première
ligne du fichier, lisible par vous seul), sinon l’entrée standard si ce n’est pas un terminal,
sinon il est demandé dans le terminal sans affichage. Une ligne vide est un mot de passe vide.
</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Saving Router Settings...</source>
        <translation>Sauvegarde des paramètres du routeur…</translation>
    </message>
    <message>
        <source>Uploading Router Settings...</source>
        <translation>Envoi des paramètres du routeur…</translation>
    </message>
    <message>
        <source>Finalizing Router Settings Upload...</source>
        <translation>Finalisation de l’envoi des paramètres du routeur…</translation>
    </message>
    <message>
        <source>Upgrading Firmware...</source>
        <translation>Mise à jour du micrologiciel…</translation>
    </message>
    <message>
        <source>Finalizing Firmware Upgrade...</source>
        <translation>Finalisation de la mise à jour du micrologiciel…</translation>
    </message>
    <message>
        <source>Restarting Router...</source>
        <translation>Redémarrage du routeur…</translation>
    </message>
    <message>
        <source>The router has finished restarting...</source>
        <translation>Le routeur a redémarré…</translation>
    </message>
    <message>
        <source>Contacting the router...</source>
        <translation>Connexion au routeur…</translation>
    </message>
    <message>
        <source>Retrieving default gateway...</source>
        <translation>Recherche de la passerelle par défaut…</translation>
    </message>
    <message>
        <source>Please wait while the router writes the new firmware. Do not turn it off...</source>
        <translation>Veuillez patienter pendant que le routeur enregistre le nouveau micrologiciel. Ne l’éteignez pas…</translation>
    </message>
    <message>
        <source>There is a problem with the firmware in this installer. Please try downloading it again.</source>
        <translation>Le micrologiciel de ce programme d’installation présente un problème. Veuillez télécharger à nouveau le programme d’installation.</translation>
    </message>
    <message>
        <source>Cannot log in to the router. Please check the wiring, retype the password if needed, then click the Next button.</source>
        <translation>Connexion au routeur impossible. Vérifiez le câblage, saisissez à nouveau le mot de passe si nécessaire, puis cliquez sur «&#x202f;Suivant&#x202f;».</translation>
    </message>
    <message>
        <source>The router did not confirm that it received the new firmware. It may still be writing it: do not turn the router off or unplug it for the next few minutes.</source>
        <translation>Le routeur n’a pas confirmé la réception du nouveau micrologiciel. Il est peut-être encore en train de l’enregistrer&#x202f;: n’éteignez pas le routeur et ne le débranchez pas pendant les prochaines minutes.</translation>
    </message>
    <message>
        <source>There was an error with the upgrade process.</source>
        <translation>Une erreur s’est produite pendant la mise à jour.</translation>
    </message>
    <message>
        <source>The firmware version does not match.</source>
        <translation>La version du micrologiciel ne correspond pas.</translation>
    </message>
    <message>
        <source>Could not connect to router and/or determine firmware version.</source>
        <translation>Impossible de se connecter au routeur ou de déterminer la version du micrologiciel.</translation>
    </message>
    <message>
        <source>This router has firmware version 3.0.</source>
        <translation>Ce routeur a la version 3.0 du micrologiciel.</translation>
    </message>
    <message>
        <source>Error logging into router.</source>
        <translation>Erreur lors de la connexion au routeur.</translation>
    </message>
    <message>
        <source>Congratulations! You have successfully upgraded the firmware on your router.</source>
        <translation>Félicitations&#x202f;! Le micrologiciel de votre routeur a bien été mis à jour.</translation>
    </message>
    <message>
        <source>Congratulations! This router now contains the most current firmware.</source>
        <translation>Félicitations&#x202f;! Ce routeur dispose maintenant du micrologiciel le plus récent.</translation>
    </message>
    <message>
        <source>You may close this installer and try running it again or use the web interface of your router to perform the upgrade.</source>
        <translation>Vous pouvez fermer ce programme d’installation et le relancer, ou effectuer la mise à jour depuis l’interface web de votre routeur.</translation>
    </message>
    <message>
        <source>It cannot be updated automatically. Go to the following website and update the firmware manually.</source>
        <translation>Il ne peut pas être mis à jour automatiquement. Rendez-vous sur le site web suivant et mettez à jour le micrologiciel manuellement.</translation>
    </message>
    <message>
        <source>The router did not accept the password. Type the router&apos;s current admin password to restore the settings:</source>
        <translation>Le routeur n’a pas accepté le mot de passe. Saisissez le mot de passe administrateur actuel du routeur pour restaurer les paramètres&#x202f;:</translation>
    </message>
    <message>
        <source>Cannot log in to the router, so the settings from &quot;%1&quot; were not sent. Please check the wiring and the password, then click Restore Settings again.</source>
        <translation>Connexion au routeur impossible&#x202f;: les paramètres de «&#x202f;%1&#x202f;» n’ont donc pas été envoyés. Vérifiez le câblage et le mot de passe, puis cliquez à nouveau sur «&#x202f;Restaurer les paramètres&#x202f;».</translation>
    </message>
    <message>
        <source>The router did not confirm that it took the settings from &quot;%1&quot;. The file is kept: check the wiring, then click Restore Settings again.</source>
        <translation>Le routeur n’a pas confirmé avoir appliqué les paramètres de «&#x202f;%1&#x202f;». Le fichier est conservé&#x202f;: vérifiez le câblage, puis cliquez à nouveau sur «&#x202f;Restaurer les paramètres&#x202f;».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds your router settings from before an upgrade that did not finish. Saving now would replace them with the router&apos;s current settings.

Replace the file anyway?</source>
        <translation>«&#x202f;%1&#x202f;» contient les paramètres de votre routeur antérieurs à une mise à jour qui n’a pas abouti. Si vous enregistrez maintenant, ils seront remplacés par les paramètres actuels du routeur.

Remplacer le fichier quand même&#x202f;?</translation>
    </message>
    <message>
        <source>An earlier upgrade did not finish. Your router settings from before it are saved in &quot;%1&quot;.

Open the Restore Settings page to put them back on the router?</source>
        <translation>Une mise à jour précédente n’a pas abouti. Les paramètres de votre routeur antérieurs à cette mise à jour sont enregistrés dans «&#x202f;%1&#x202f;».

Ouvrir la page «&#x202f;Restaurer les paramètres&#x202f;» pour les remettre sur le routeur&#x202f;?</translation>
    </message>
    <message>
        <source>The settings backup could not be noted in the folder &quot;%1&quot;, so it could not be offered again after a failure. The router has not been changed. Make sure you can write to that folder, then try again.</source>
        <translation>La sauvegarde des paramètres n’a pas pu être consignée dans le dossier «&#x202f;%1&#x202f;»&#x202f;: elle ne pourrait donc pas être proposée à nouveau après un échec. Le routeur n’a pas été modifié. Vérifiez que vous pouvez écrire dans ce dossier, puis réessayez.</translation>
    </message>
    <message>
        <source>This installer carries a placeholder image, not firmware for a router.</source>
        <translation>Ce programme d’installation contient une image de substitution, pas un micrologiciel pour un routeur.</translation>
    </message>
    <message>
        <source>The firmware image is missing from this installer.</source>
        <translation>L’image du micrologiciel est absente de ce programme d’installation.</translation>
    </message>
    <message>
        <source>The firmware image in this installer is damaged.</source>
        <translation>L’image du micrologiciel de ce programme d’installation est endommagée.</translation>
    </message>
    <message>
        <source>The firmware file changed on disk before it was sent.</source>
        <translation>Le fichier du micrologiciel a été modifié sur le disque avant son envoi.</translation>
    </message>
    <message>
        <source>The router sent empty settings.</source>
        <translation>Le routeur a envoyé des paramètres vides.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Impossible d’ouvrir le fichier «&#x202f;%1&#x202f;».</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Connection Closed Gracefully.</source>
        <translation>La connexion a été fermée par le correspondant.</translation>
    </message>
    <message>
        <source>Response body larger than %1 bytes.</source>
        <translation>Corps de la réponse supérieur à %1 octets.</translation>
    </message>
    <message>
        <source>Response header larger than %1 bytes.</source>
        <translation>En-tête de la réponse supérieur à %1 octets.</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Erreur de socket n° %1</translation>
    </message>
    <message>
        <source>Connection refused.</source>
        <translation>Connexion refusée.</translation>
    </message>
    <message>
        <source>Connection timed out.</source>
        <translation>Délai de connexion dépassé.</translation>
    </message>
    <message>
        <source>Connection reset by peer.</source>
        <translation>Connexion réinitialisée par le correspondant.</translation>
    </message>
    <message>
        <source>Network is down.</source>
        <translation>Le réseau est hors service.</translation>
    </message>
    <message>
        <source>Network is unreachable.</source>
        <translation>Le réseau est inaccessible.</translation>
    </message>
    <message>
        <source>No route to host.</source>
        <translation>Aucune route vers l’hôte.</translation>
    </message>
    <message>
        <source>Host is down.</source>
        <translation>L’hôte est hors service.</translation>
    </message>
    <message>
        <source>Host not found.</source>
        <translation>Hôte introuvable.</translation>
    </message>
    <message>
        <source>Software caused connection abort.</source>
        <translation>Connexion interrompue par le logiciel.</translation>
    </message>
    <message>
        <source>Cannot assign requested address.</source>
        <translation>Impossible d’attribuer l’adresse demandée.</translation>
    </message>
    <message>
        <source>Cannot log in to the router. Please check the wiring and the password, then run the program again.</source>
        <translation>Connexion au routeur impossible. Vérifiez le câblage et le mot de passe, puis relancez le programme.</translation>
    </message>
    <message>
        <source>No router found: this PC has no default gateway. Check the cable to the router, or name the router with --router.</source>
        <translation>Aucun routeur trouvé&#x202f;: ce PC n’a pas de passerelle par défaut. Vérifiez le câble vers le routeur, ou indiquez le routeur avec --router.</translation>
    </message>
    <message>
        <source>Another run of this program is changing a router from this PC. Try again when it has finished.</source>
        <translation>Une autre exécution de ce programme modifie un routeur depuis ce PC. Réessayez lorsqu’elle sera terminée.</translation>
    </message>
    <message>
        <source>router not recorded</source>
        <translation>routeur non enregistré</translation>
    </message>
    <message>
        <source>router %1</source>
        <translation>routeur %1</translation>
    </message>
    <message>
        <source>A settings backup from an earlier upgrade is pending: %1 (%2%3). Restore it with --restore %1.</source>
        <translation>Une sauvegarde des paramètres issue d’une mise à jour précédente est en attente de restauration&#x202f;: %1 (%2%3). Restaurez-la avec --restore %1.</translation>
    </message>
    <message>
        <source>A settings backup of this router from an earlier upgrade is still pending: %1. Restore it with --restore %1, or upgrade anyway with --new-backup.</source>
        <translation>Une sauvegarde des paramètres de ce routeur issue d’une mise à jour précédente est encore en attente de restauration&#x202f;: %1. Restaurez-la avec --restore %1, ou mettez à jour quand même avec --new-backup.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Erreur inconnue.</translation>
    </message>
    <message>
        <source>The run failed.</source>
        <translation>L’opération a échoué.</translation>
    </message>
    <message>
        <source>Router firmware version: %1</source>
        <translation>Version du micrologiciel du routeur&#x202f;: %1</translation>
    </message>
    <message>
        <source>The router settings from &quot;%1&quot; are restored.</source>
        <translation>Les paramètres du routeur issus de «&#x202f;%1&#x202f;» sont restaurés.</translation>
    </message>
    <message>
        <source>Settings backup kept: %1</source>
        <translation>Sauvegarde des paramètres conservée&#x202f;: %1</translation>
    </message>
    <message>
        <source>%1 refused: the router is being changed; the run goes on.</source>
        <translation>%1 refusé&#x202f;: le routeur est en cours de modification&#x202f;; l’opération continue.</translation>
    </message>
    <message>
        <source>%1: ending now; nothing on the router has changed.</source>
        <translation>%1&#x202f;: arrêt immédiat&#x202f;; rien n’a changé sur le routeur.</translation>
    </message>
    <message>
        <source>An earlier upgrade finished, but without a password the program could not check that the router took its settings back. They are kept in &quot;%1&quot;.

Open the Restore Settings page to put them back on the router?</source>
        <translation>Une mise à jour précédente s’est terminée, mais sans mot de passe le programme n’a pas pu vérifier que le routeur a repris ses paramètres. Ils sont conservés dans «&#x202f;%1&#x202f;».

Ouvrir la page «&#x202f;Restaurer les paramètres&#x202f;» pour les remettre sur le routeur&#x202f;?</translation>
    </message>
    <message>
        <source>The router may still be writing the new firmware, so nothing was sent to it. Do not turn it off or unplug it. Try again from %1 on.</source>
        <translation>Le routeur est peut-être encore en train d’enregistrer le nouveau micrologiciel&#x202f;: rien ne lui a été envoyé. Ne l’éteignez pas et ne le débranchez pas. Réessayez à partir de %1.</translation>
    </message>
    <message>
        <source>The router sent a web page instead of its settings, so no backup was made and nothing on the router was changed. Please try again.</source>
        <translation>Le routeur a envoyé une page web au lieu de ses paramètres&#x202f;: aucune sauvegarde n’a été faite et rien n’a été modifié sur le routeur. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read or is empty. Nothing was sent to the router.</source>
        <translation>Le fichier de paramètres «&#x202f;%1&#x202f;» est illisible ou vide. Rien n’a été envoyé au routeur.</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; holds a quote or a line break, which cannot be sent to the router. Rename the file or move it to another folder, then try again.</source>
        <translation>Le nom de fichier «&#x202f;%1&#x202f;» contient un guillemet ou un saut de ligne, ce qui ne peut pas être envoyé au routeur. Renommez le fichier ou déplacez-le dans un autre dossier, puis réessayez.</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; holds a quote or a line break, which cannot be sent to the router.</source>
        <translation>Le nom de fichier «&#x202f;%1&#x202f;» contient un guillemet ou un saut de ligne, ce qui ne peut pas être envoyé au routeur.</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; is a pipe, not a regular file. Give the password on standard input instead, for example: command | norvo-firmware-upgrade ...</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» est un tube, pas un fichier ordinaire. Passez plutôt le mot de passe sur l’entrée standard, par exemple&#x202f;: command | norvo-firmware-upgrade ...</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; is a device, not a regular file.</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» est un périphérique, pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; is a socket, not a regular file.</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» est un socket, pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The router at %1 does not answer: nothing on it was changed. Check the cable and that the router is switched on, then run the program again.</source>
        <translation>Le routeur à l’adresse %1 ne répond pas&#x202f;: rien n’y a été modifié. Vérifiez le câble et que le routeur est allumé, puis relancez le programme.</translation>
    </message>
    <message>
        <source>A settings backup from an earlier upgrade is kept: %1 (%2%3); without a password nothing proved that the router took it back. Restore it with --restore %1, or let it go with --forget-backup %1.</source>
        <translation>Une sauvegarde des paramètres issue d’une mise à jour précédente est conservée&#x202f;: %1 (%2%3)&#x202f;; sans mot de passe, impossible de vérifier que le routeur l’a reprise. Restaurez-la avec --restore %1, ou abandonnez-la avec --forget-backup %1.</translation>
    </message>
    <message>
        <source>The lock that keeps two runs of this program from changing a router at the same time cannot be made in the folder &quot;%1&quot;, so nothing was sent to the router. Make sure you can write to that folder, then try again.</source>
        <translation>Le verrou qui empêche deux exécutions de ce programme de modifier un routeur en même temps ne peut pas être créé dans le dossier «&#x202f;%1&#x202f;»&#x202f;; rien n’a donc été envoyé au routeur. Vérifiez que vous pouvez écrire dans ce dossier, puis réessayez.</translation>
    </message>
    <message>
        <source>The router did not accept the password, and with --json no other password is asked for: the settings from &quot;%1&quot; were not sent. Run --restore again with the router&apos;s current password.</source>
        <translation>Le routeur n’a pas accepté le mot de passe, et avec --json aucun autre mot de passe n’est demandé&#x202f;: les paramètres de «&#x202f;%1&#x202f;» n’ont pas été envoyés. Relancez --restore avec le mot de passe actuel du routeur.</translation>
    </message>
    <message>
        <source>The router&apos;s settings could not be saved: its answer was cut off (%1). Nothing on the router was changed; check the cable and run the program again.</source>
        <translation>Les paramètres du routeur n’ont pas pu être sauvegardés&#x202f;: sa réponse a été interrompue (%1). Rien n’a été modifié sur le routeur&#x202f;; vérifiez le câble et relancez le programme.</translation>
    </message>
    <message>
        <source>The router&apos;s settings could not be saved: it did not answer in time (%1). Nothing on the router was changed; check the cable and that the router is switched on, then run the program again.</source>
        <translation>Les paramètres du routeur n’ont pas pu être sauvegardés&#x202f;: il n’a pas répondu à temps (%1). Rien n’a été modifié sur le routeur&#x202f;; vérifiez le câble et que le routeur est allumé, puis relancez le programme.</translation>
    </message>
    <message>
        <source>The router&apos;s settings could not be saved: the router refused the request (%1). Nothing on the router was changed; restart the router, then run the program again.</source>
        <translation>Les paramètres du routeur n’ont pas pu être sauvegardés&#x202f;: le routeur a refusé la demande (%1). Rien n’a été modifié sur le routeur&#x202f;; redémarrez le routeur, puis relancez le programme.</translation>
    </message>
    <message>
        <source>The upgrade stopped after the router&apos;s settings were saved: its answer was cut off (%1). The router may be changed: check the cable, wait until the router has restarted, then put its settings back with --restore %2.</source>
        <translation>La mise à jour s’est arrêtée après la sauvegarde des paramètres du routeur&#x202f;: sa réponse a été interrompue (%1). Le routeur a peut-être été modifié&#x202f;: vérifiez le câble, attendez que le routeur ait redémarré, puis remettez ses paramètres en place avec --restore %2.</translation>
    </message>
    <message>
        <source>The upgrade stopped after the router&apos;s settings were saved: it did not answer in time (%1). The router may be changed: check the cable and the power, wait until the router has restarted, then put its settings back with --restore %2.</source>
        <translation>La mise à jour s’est arrêtée après la sauvegarde des paramètres du routeur&#x202f;: il n’a pas répondu à temps (%1). Le routeur a peut-être été modifié&#x202f;: vérifiez le câble et l’alimentation, attendez que le routeur ait redémarré, puis remettez ses paramètres en place avec --restore %2.</translation>
    </message>
    <message>
        <source>The upgrade stopped after the router&apos;s settings were saved: the router refused a request (%1). The router may be changed: wait until it has restarted, then put its settings back with --restore %2.</source>
        <translation>La mise à jour s’est arrêtée après la sauvegarde des paramètres du routeur&#x202f;: le routeur a refusé une demande (%1). Le routeur a peut-être été modifié&#x202f;: attendez qu’il ait redémarré, puis remettez ses paramètres en place avec --restore %2.</translation>
    </message>
    <message>
        <source>The settings from &quot;%2&quot; may not be restored: the router&apos;s answer was cut off (%1). Check the cable, wait until the router has restarted, then run --restore %2 again.</source>
        <translation>Les paramètres de «&#x202f;%2&#x202f;» ne sont peut-être pas restaurés&#x202f;: la réponse du routeur a été interrompue (%1). Vérifiez le câble, attendez que le routeur ait redémarré, puis relancez --restore %2.</translation>
    </message>
    <message>
        <source>The settings from &quot;%2&quot; may not be restored: the router did not answer in time (%1). Check the cable and the power, wait until the router has restarted, then run --restore %2 again.</source>
        <translation>Les paramètres de «&#x202f;%2&#x202f;» ne sont peut-être pas restaurés&#x202f;: le routeur n’a pas répondu à temps (%1). Vérifiez le câble et l’alimentation, attendez que le routeur ait redémarré, puis relancez --restore %2.</translation>
    </message>
    <message>
        <source>The settings from &quot;%2&quot; may not be restored: the router refused them (%1). Check that the file is a settings backup of this router, then run --restore %2 again.</source>
        <translation>Les paramètres de «&#x202f;%2&#x202f;» ne sont peut-être pas restaurés&#x202f;: le routeur les a refusés (%1). Vérifiez que le fichier est une sauvegarde des paramètres de ce routeur, puis relancez --restore %2.</translation>
    </message>
    <message>
        <source>Ctrl+Z (SIGTSTP)</source>
        <translation>Ctrl+Z (SIGTSTP)</translation>
    </message>
    <message>
        <source>A background read of the terminal (SIGTTIN)</source>
        <translation>Une lecture du terminal en arrière-plan (SIGTTIN)</translation>
    </message>
    <message>
        <source>A background write to the terminal (SIGTTOU)</source>
        <translation>Une écriture sur le terminal en arrière-plan (SIGTTOU)</translation>
    </message>
    <message>
        <source>%1 held off: the router is being changed; the run goes on.</source>
        <translation>%1&#x202f;: l’arrêt attendra&#x202f;; le routeur est en cours de modification et l’opération continue.</translation>
    </message>
    <message>
        <source>%1  %2, %3, %4, %5</source>
        <translation>%1  %2, %3, %4, %5</translation>
    </message>
    <message>
        <source>time unknown</source>
        <translation>heure inconnue</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>version %1</translation>
    </message>
    <message>
        <source>version unknown</source>
        <translation>version inconnue</translation>
    </message>
    <message>
        <source>pending: not put back on the router yet</source>
        <translation>en attente de restauration&#x202f;: pas encore remise sur le routeur</translation>
    </message>
    <message>
        <source>kept: upgraded, not proven put back (no password)</source>
        <translation>conservée&#x202f;: mise à jour faite, restauration non vérifiée (pas de mot de passe)</translation>
    </message>
    <message>
        <source>No settings backups are recorded.</source>
        <translation>Aucune sauvegarde des paramètres n’est enregistrée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a recorded settings backup; nothing changed.</source>
        <translation>«&#x202f;%1&#x202f;» n’est pas une sauvegarde des paramètres enregistrée&#x202f;; rien n’a changé.</translation>
    </message>
    <message>
        <source>The record of &quot;%1&quot; is gone; the file itself is kept.</source>
        <translation>L’enregistrement de «&#x202f;%1&#x202f;» est supprimé&#x202f;; le fichier lui-même est conservé.</translation>
    </message>
    <message>
        <source>No password line came from the password file &quot;%1&quot; (an empty password is an empty line).</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» ne contient aucune ligne de mot de passe (un mot de passe vide est une ligne vide).</translation>
    </message>
    <message>
        <source>No password line came from standard input (an empty password is an empty line).</source>
        <translation>Aucune ligne de mot de passe n’est arrivée sur l’entrée standard (un mot de passe vide est une ligne vide).</translation>
    </message>
    <message>
        <source>No password line came from the terminal (an empty password is an empty line).</source>
        <translation>Aucune ligne de mot de passe n’a été saisie dans le terminal (un mot de passe vide est une ligne vide).</translation>
    </message>
    <message>
        <source>The first line of the password file &quot;%1&quot; is longer than %2 bytes; that is no router password.</source>
        <translation>La première ligne du fichier de mot de passe «&#x202f;%1&#x202f;» dépasse %2 octets&#x202f;; ce n’est pas un mot de passe de routeur.</translation>
    </message>
    <message>
        <source>The first line of standard input is longer than %1 bytes; that is no router password.</source>
        <translation>La première ligne de l’entrée standard dépasse %1 octets&#x202f;; ce n’est pas un mot de passe de routeur.</translation>
    </message>
    <message>
        <source>The line typed on the terminal is longer than %1 bytes; that is no router password.</source>
        <translation>La ligne saisie dans le terminal dépasse %1 octets&#x202f;; ce n’est pas un mot de passe de routeur.</translation>
    </message>
    <message>
        <source>Cannot read the password file &quot;%1&quot;: %2.</source>
        <translation>Impossible de lire le fichier de mot de passe «&#x202f;%1&#x202f;»&#x202f;: %2.</translation>
    </message>
    <message>
        <source>Cannot read standard input: %1.</source>
        <translation>Impossible de lire l’entrée standard&#x202f;: %1.</translation>
    </message>
    <message>
        <source>Cannot read the terminal: %1.</source>
        <translation>Impossible de lire le terminal&#x202f;: %1.</translation>
    </message>
    <message>
        <source>The password from the password file &quot;%1&quot; is not UTF-8 text.</source>
        <translation>Le mot de passe du fichier de mot de passe «&#x202f;%1&#x202f;» n’est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>The password from standard input is not UTF-8 text.</source>
        <translation>Le mot de passe reçu sur l’entrée standard n’est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>The password from the terminal is not UTF-8 text.</source>
        <translation>Le mot de passe saisi dans le terminal n’est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>The password prompt was interrupted.</source>
        <translation>La demande du mot de passe a été interrompue.</translation>
    </message>
    <message>
        <source>Cannot switch off the echo of the terminal: %1.</source>
        <translation>Impossible de désactiver l’écho du terminal&#x202f;: %1.</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» n’existe pas.</translation>
    </message>
    <message>
        <source>Cannot use the password file &quot;%1&quot;: %2.</source>
        <translation>Impossible d’utiliser le fichier de mot de passe «&#x202f;%1&#x202f;»&#x202f;: %2.</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; is a folder, not a file.</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; is not a regular file.</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; belongs to %2, not to %3; use a file of your own.</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» appartient à %2, pas à %3&#x202f;; utilisez un fichier qui vous appartient.</translation>
    </message>
    <message>
        <source>The password file &quot;%1&quot; may be used by other users (permissions %2). Make it private, for example with: chmod 600 &quot;%1&quot;</source>
        <translation>Le fichier de mot de passe «&#x202f;%1&#x202f;» est accessible à d’autres utilisateurs (droits %2). Rendez-le privé, par exemple avec&#x202f;: chmod 600 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Router admin password: </source>
        <translation>Mot de passe administrateur du routeur&#x202f;: </translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier «&#x202f;%1&#x202f;». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Impossible d’écrire le fichier «&#x202f;%1&#x202f;». %2</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d’écriture du flux</translation>
    </message>
    <message>
        <source>Range check error</source>
        <translation>Erreur de vérification de plage</translation>
    </message>
    <message>
        <source>Invalid chunk size.</source>
        <translation>Taille de bloc non valide.</translation>
    </message>
    <message>
        <source>Max line length exceeded.</source>
        <translation>Longueur de ligne maximale dépassée.</translation>
    </message>
    <message>
        <source>No data to read.</source>
        <translation>Aucune donnée à lire.</translation>
    </message>
    <message>
        <source>Could not bind socket. Address and port are already in use.</source>
        <translation>Impossible de lier le socket. L’adresse et le port sont déjà utilisés.</translation>
    </message>
    <message>
        <source>Stream read error: %1</source>
        <translation>Erreur de lecture du flux&#x202f;: %1</translation>
    </message>
    <message>
        <source>Function %1 is not supported by the operating system.</source>
        <translation>La fonction %1 n’est pas prise en charge par le système d’exploitation.</translation>
    </message>
    <message>
        <source>Function %1. Invalid parameter</source>
        <translation>Fonction %1. Paramètre non valide</translation>
    </message>
    <message>
        <source>Function %1. No adapter information exists for the local computer.</source>
        <translation>Fonction %1. Aucune information sur les cartes réseau n’existe pour cet ordinateur.</translation>
    </message>
    <message>
        <source>A call to an OS function failed</source>
        <translation>L’appel d’une fonction du système d’exploitation a échoué</translation>
    </message>
    <message>
        <source>System Error.  Code: %1.<byte value="xd"/>
%2</source>
        <translation>Erreur système. Code&#x202f;: %1.<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>The router is being upgraded. Closing now could leave it without its settings. Please wait until the upgrade has finished.</source>
        <translation>Le routeur est en cours de mise à jour. Si vous fermez le programme maintenant, le routeur risque de perdre ses paramètres. Veuillez attendre la fin de la mise à jour.</translation>
    </message>
    <message>
        <source>Another upgrade is running on this PC. Wait for it to finish, then try again.</source>
        <translation>Une autre mise à jour est en cours sur ce PC. Attendez qu’elle se termine, puis réessayez.</translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>&amp;Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>&amp;Restore Settings</source>
        <translation>&amp;Restaurer les paramètres</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>GWS File (*.gws)|*.gws|All Files (*.*)|*.*</source>
        <translation>Fichier GWS (*.gws)|*.gws|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Binary Files (*.bin)|*.bin|All Files (*.*)|*.*</source>
        <translation>Fichiers binaires (*.bin)|*.bin|Tous les fichiers (*.*)|*.*</translation>
    </message>
    <message>
        <source>Admin Password :</source>
        <translation>Mot de passe administrateur&#x202f;:</translation>
    </message>
    <message>
        <source>Details of this run for support:
</source>
        <translation>Détails de cette opération pour l’assistance&#x202f;:
</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Your router settings from before the upgrade are saved in &quot;%1&quot;. Click the button to put them back on the router:</source>
        <translation>Les paramètres de votre routeur antérieurs à la mise à jour sont enregistrés dans «&#x202f;%1&#x202f;». Cliquez sur le bouton pour les remettre sur le routeur&#x202f;:</translation>
    </message>
    <message>
        <source>Your router settings from before the upgrade are kept in &quot;%1&quot;. If your router has lost its settings, click the button to put them back:</source>
        <translation>Les paramètres de votre routeur antérieurs à la mise à jour sont conservés dans «&#x202f;%1&#x202f;». Si votre routeur a perdu ses paramètres, cliquez sur le bouton pour les remettre en place&#x202f;:</translation>
    </message>
    <message>
        <source>The firmware file has been saved.</source>
        <translation>Le fichier du micrologiciel a été enregistré.</translation>
    </message>
    <message>
        <source>The firmware file could not be saved.
</source>
        <translation>Le fichier du micrologiciel n’a pas pu être enregistré.
</translation>
    </message>
    <message>
        <source>If this router requires a password. Please enter the password now.</source>
        <translation>Si ce routeur demande un mot de passe, veuillez le saisir maintenant.</translation>
    </message>
    <message>
        <source>&amp;Restore Settings...</source>
        <translation>&amp;Restaurer les paramètres…</translation>
    </message>
    <message>
        <source>&amp;Forget It</source>
        <translation>&amp;Oublier</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>Plus &amp;tard</translation>
    </message>
    <message>
        <source>The router may still be writing the new firmware: the button works from %1 on.</source>
        <translation>Le routeur est peut-être encore en train d’enregistrer le nouveau micrologiciel&#x202f;: le bouton fonctionnera à partir de %1.</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Norvo Firmware Upgrade</source>
        <translation>Mise à jour du micrologiciel Norvo</translation>
    </message>
    <message>
        <source>Router Model : </source>
        <translation>Modèle de routeur&#x202f;: </translation>
    </message>
    <message>
        <source>Firmware Upgrade : Version </source>
        <translation>Mise à jour du micrologiciel&#x202f;: version </translation>
    </message>
    <message>
        <source>Upgrade Type</source>
        <translation>Type de mise à jour</translation>
    </message>
    <message>
        <source>Admin Password :</source>
        <translation>Mot de passe administrateur&#x202f;:</translation>
    </message>
    <message>
        <source>To upgrade the firmware, your PC must have a wired connection to one of the LAN ports on the router.</source>
        <translation>Pour mettre à jour le micrologiciel, votre PC doit être relié par câble à l’un des ports LAN du routeur.</translation>
    </message>
    <message>
        <source> Check this box if you have a wired connection to the router.</source>
        <translation> Cochez cette case si votre PC est relié au routeur par câble.</translation>
    </message>
    <message>
        <source>Click the Next button to continue.</source>
        <translation>Cliquez sur «&#x202f;Suivant&#x202f;» pour continuer.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Status...</source>
        <translation>État…</translation>
    </message>
    <message>
        <source>Please wait while your Norvo router is being upgraded.  It may take several minutes to upgrade the device firmware and restore the original router settings.</source>
        <translation>Veuillez patienter pendant la mise à jour de votre routeur Norvo. La mise à jour du micrologiciel et la restauration des paramètres d’origine du routeur peuvent prendre plusieurs minutes.</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Router IP Address (Default Gateway) :</source>
        <translation>Adresse IP du routeur (passerelle par défaut)&#x202f;:</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Port&#x202f;:</translation>
    </message>
    <message>
        <source>Username :</source>
        <translation>Nom d’utilisateur&#x202f;:</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>Mot de passe&#x202f;:</translation>
    </message>
    <message>
        <source>Current Firmware Version :</source>
        <translation>Version actuelle du micrologiciel&#x202f;:</translation>
    </message>
    <message>
        <source>NOTE: Check firmware version to continue</source>
        <translation>REMARQUE&#x202f;: vérifiez la version pour continuer</translation>
    </message>
    <message>
        <source>Check Firmware Version</source>
        <translation>Vérifier la version du micrologiciel</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>You may use this form to save your current router settings before the firmware upgrade.</source>
        <translation>Vous pouvez enregistrer ici les paramètres de votre routeur avant la mise à jour.</translation>
    </message>
    <message>
        <source>Router Settings File :</source>
        <translation>Fichier des paramètres du routeur&#x202f;:</translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>&amp;Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>NOTE: Clicking the Next button will begin the firmware upgrade of your router.</source>
        <translation>REMARQUE&#x202f;: un clic sur «&#x202f;Suivant&#x202f;» lance la mise à jour du micrologiciel de votre routeur.</translation>
    </message>
    <message>
        <source>Please close all other applications to ensure data is not lost while the firmware upgrade application runs.</source>
        <translation>Veuillez fermer toutes les autres applications afin qu’aucune donnée ne soit perdue pendant la mise à jour du micrologiciel.</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Restore Settings</source>
        <translation>Restaurer les paramètres</translation>
    </message>
    <message>
        <source>You may use this form to restore a router settings file you may have previously saved.</source>
        <translation>Vous pouvez restaurer ici des paramètres du routeur enregistrés auparavant.</translation>
    </message>
    <message>
        <source>&amp;Restore Settings</source>
        <translation>&amp;Restaurer les paramètres</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Your router settings are saved in the file named here.</source>
        <translation>Les paramètres de votre routeur sont enregistrés dans le fichier indiqué ici.</translation>
    </message>
    <message>
        <source>Details of this run for support:</source>
        <translation>Détails de cette opération pour l’assistance&#x202f;:</translation>
    </message>
    <message>
        <source>Click the button to save the firmware file to your computer:</source>
        <translation>Cliquez sur le bouton pour enregistrer le micrologiciel sur votre ordinateur&#x202f;:</translation>
    </message>
    <message>
        <source>Save Firmware</source>
        <translation>Enregistrer le micrologiciel</translation>
    </message>
    <message>
        <source>Show Tabs</source>
        <translation>Afficher les onglets</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
</TS>
