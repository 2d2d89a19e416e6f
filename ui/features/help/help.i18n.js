// The texts of the Help screen, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('screens', {
  'How to use Tindo, and how to reach us': { lg: 'Engeri y\'okukozesa Tindo, n\'engeri y\'okututuukako', sw: 'Jinsi ya kutumia Tindo, na jinsi ya kutufikia' },
  'Start with what you have': { lg: 'Tandika n\'ebyo by\'olina', sw: 'Anza na ulicho nacho' },
  'Open Accounts and type how much is in Cash, Mobile Money and the bank today.': {
    lg: 'Ggulawo Akawunti owandiike ensimbi eziri mu Cash, ku Mobile Money ne mu bbanka leero.',
    sw: 'Fungua Akaunti na uandike kiasi kilichopo kwenye Cash, Mobile Money na benki leo.',
  },
  'Write money down as it moves': { lg: 'Wandiika ensimbi nga bwe zitambula', sw: 'Andika pesa zinapoingia na kutoka' },
  'For every sale or cost, press N and type the amount. Shops can use Quick sale: one tap for each thing sold.': {
    lg: 'Ku buli kitundiddwa oba kisaasaanyiziddwa, nyiga N owandiike omuwendo. Amaduuka gasobola okukozesa Okutunda amangu: okunyiga omulundi gumu ku buli kitundiddwa.',
    sw: 'Kwa kila mauzo au gharama, bonyeza N na uandike kiasi. Maduka yanaweza kutumia Mauzo ya haraka: kugusa mara moja kwa kila bidhaa iliyouzwa.',
  },
  'For every sale or cost, tap Add and type the amount. Shops can use Quick sale: one tap for each thing sold.': {
    lg: 'Ku buli kitundiddwa oba kisaasaanyiziddwa, nyiga Yongerako owandiike omuwendo. Amaduuka gasobola okukozesa Okutunda amangu: okunyiga omulundi gumu ku buli kitundiddwa.',
    sw: 'Kwa kila mauzo au gharama, gusa Ongeza na uandike kiasi. Maduka yanaweza kutumia Mauzo ya haraka: kugusa mara moja kwa kila bidhaa iliyouzwa.',
  },
  'Let your phone do the typing': { lg: 'Leka essimu yo ekuwandiikire', sw: 'Acha simu yako ikuandikie' },
  'Tindo can read {wallets} messages and fill in the amount, the fee and the name for you to check.': {
    lg: 'Tindo esobola okusoma obubaka bwa {wallets} n\'ejjuzaamu omuwendo, ekisale n\'erinnya, ggwe n\'okakasa.',
    sw: 'Tindo inaweza kusoma jumbe za {wallets} na kujaza kiasi, ada na jina ili uhakiki.',
  },
  'For example:': { lg: 'Okugeza:', sw: 'Kwa mfano:' },
  'Let your messages do the typing': { lg: 'Leka obubaka bwo bukuwandiikire', sw: 'Acha ujumbe wako ukuandikie' },
  'Paste your {wallets} messages and Tindo fills in the amount, the fee and the name for you to check.': {
    lg: "Teekamu obubaka bwo obwa {wallets}, Tindo n'ejjuzaamu omuwendo, ekisale n'erinnya, ggwe n'okakasa.",
    sw: 'Bandika jumbe zako za {wallets} na Tindo inajaza kiasi, ada na jina ili uhakiki.',
  },
  'Keep a credit book': { lg: 'Kuuma ekitabo ky\'ebbanja', sw: 'Weka daftari la mikopo' },
  'When a customer takes goods and pays later, press Gave on credit. Send a statement or a polite reminder by WhatsApp.': {
    lg: 'Kasitoma bw\'atwala ebintu n\'asasula oluvannyuma, nyiga Mpadde ku bbanja. Weereza sitatimenti oba okujjukiza okw\'ekisa ku WhatsApp.',
    sw: 'Mteja akichukua bidhaa na kulipa baadaye, bonyeza Nimekopesha. Tuma taarifa au kikumbusho cha heshima kwa WhatsApp.',
  },
  'See where you stand': { lg: 'Laba w\'oyimiridde', sw: 'Ona ulipo' },
  'Overview shows money in, money out and what is left. Forecast shows the next weeks. The business report is ready for a lender.': {
    lg: 'Ebiriwo biraga ensimbi eziyingidde, ezifulumye n\'ezisigadde. Okuteebereza kulaga wiiki eziddako. Lipoota ya bizinensi ebeera nteeketeeke eri awola ensimbi.',
    sw: 'Muhtasari unaonyesha pesa iliyoingia, iliyotoka na iliyobaki. Utabiri unaonyesha wiki zijazo. Ripoti ya biashara iko tayari kwa mkopeshaji.',
  },
  'Keep your books safe': { lg: 'Kuuma ebitabo byo nga biri bulungi', sw: 'Weka daftari zako salama' },
  'Set a PIN, and save a locked backup to Google Drive or a flash disk every week.': {
    lg: 'Teekawo PIN, era buli wiiki tereka kkopi esibiddwa ku Google Drive oba ku flash.',
    sw: 'Weka PIN, na uhifadhi nakala iliyofungwa kwenye Google Drive au flash disk kila wiki.',
  },
  'Stuck, or found something wrong? Chat with Velmora Software on WhatsApp.': {
    lg: 'Olemeddwa, oba olabye ekitali kituufu? Yogera ne Velmora Software ku WhatsApp.',
    sw: 'Umekwama, au umeona kosa? Ongea na Velmora Software kwenye WhatsApp.',
  },
  'WhatsApp opens with a first line already written. Nothing about your books is sent.': {
    lg: 'WhatsApp eggulawo ng\'olunyiriri olusooka lumaze okuwandiikibwa. Tewali kya ku bitabo byo kiweerezebwa.',
    sw: 'WhatsApp inafunguka na mstari wa kwanza umeshaandikwa. Hakuna chochote kuhusu daftari zako kinachotumwa.',
  },
  'Support number on this device: {number}.': { lg: 'Ennamba y\'obuyambi ku kyuma kino: {number}.', sw: 'Namba ya msaada kwenye kifaa hiki: {number}.' },
  'The support WhatsApp number is not set yet. If Velmora gave you one, type it here.': {
    lg: 'Ennamba ya WhatsApp ey\'obuyambi tennateekebwawo. Velmora bwe yakuwa emu, giwandiike wano.',
    sw: 'Namba ya WhatsApp ya msaada bado haijawekwa. Kama Velmora ilikupa moja, iandike hapa.',
  },
  'Tindo works without internet. Your books stay on this computer.': {
    lg: 'Tindo ekola nga tewali yintaneeti. Ebitabo byo bisigala ku kompyuta eno.',
    sw: 'Tindo inafanya kazi bila intaneti. Daftari zako zinabaki kwenye kompyuta hii.',
  },
  'Tindo works without internet. Your books stay on this phone.': {
    lg: 'Tindo ekola nga tewali yintaneeti. Ebitabo byo bisigala ku ssimu eno.',
    sw: 'Tindo inafanya kazi bila intaneti. Daftari zako zinabaki kwenye simu hii.',
  },
  'Tindo never sends a message for you. It opens WhatsApp or SMS and you press send.': {
    lg: 'Tindo tekuweerereza bubaka. Eggulawo WhatsApp oba SMS, ggwe n\'onyiga okuweereza.',
    sw: 'Tindo haitumi ujumbe kwa niaba yako. Inafungua WhatsApp au SMS na wewe unabonyeza tuma.',
  },
  'Made a mistake? History shows every change and can put a deleted transaction back.': {
    lg: 'Okoze ensobi? Ebyafaayo biraga buli enkyukakyuka era bisobola okuzzaawo ensimbi ezaasangulwawo.',
    sw: 'Umekosea? Historia inaonyesha kila mabadiliko na inaweza kurudisha muamala uliofutwa.',
  },
});
